#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/widget_tester.h"
#include "state/global_bloc.h"
#include "support/recording_saver.h"
#include "tower/ui/build_tower_page.h"
#include "tower/ui/building_block_widget.h"
#include "tower/ui/tower_area.h"

namespace qm {

inline IntMap heights(std::initializer_list<std::int64_t> columns) {
  IntMap tower;
  std::int64_t column = 0;
  for (std::int64_t h : columns) tower.set(column++, h);
  return tower;
}

// The tower screen's world: a tester window and the game's GlobalBloc saving into memory,
// published to the screens as the game publishes it, with a play-through on the tower stage.
class TowerPageTest : public ::testing::Test {
 protected:
  void TearDown() override { tester_.setRoot(nullptr); }

  // Loads a play-through on day 3 with this tower and these blocks (the tutorial already read
  // unless told otherwise) and makes it the root.
  void load(IntMap tower, IntMap blocks, bool tutorialRead = true) {
    GameContent game("Job");
    game.stage = GameStage::tower;
    game.day = 3;
    game.savePosition = 1;
    game.builtTower = std::move(tower);
    game.blocks = std::move(blocks);
    game.hintShown.set(GameStage::tower, tutorialRead);
    bloc_.add(global::LoadGame{game});
    tester_.pump();
  }
  // Loads the play-through and shows the tower screen, past the tutorial's check.
  BuildTowerPage& open(IntMap tower, IntMap blocks, bool tutorialRead = true) {
    load(std::move(tower), std::move(blocks), tutorialRead);
    BuildTowerPage& page = tester_.pumpWidget(std::make_unique<BuildTowerPage>());
    tester_.pump(BuildTowerPage::kTutorialDelay);
    return page;
  }

  TowerLayout layout() { return towerLayout(tester_.host().windowSize()); }

  // A point of the layout in the window's own pixels, where the tester's input goes.
  ui::Point toWindow(ui::Point p) {
    const float factor = tester_.host().uiScaleFactor();
    return {p.x * factor, p.y * factor};
  }
  // Where the pointer, having taken block option `index` by its middle, puts the drag picture's
  // left cell `cells` grid cells right of the grid's left edge (negative: left of it), halfway
  // up the tower area. At a whole number of cells the block in hand covers that column.
  ui::Point pointerFor(int index, float cells) {
    const ui::Rect option = tester_.rectOf(optionKey(index));
    const TowerLayout l = layout();
    const float pictureLeft = l.area.x + l.gridLeft + cells * l.cell - kBlockPictureInset;
    return {pictureLeft + option.width / 2, l.area.center().y};
  }
  // Presses on the middle of block option `index` and moves the pointer to pointerFor(index,
  // cells). The press stays held until the gesture's up().
  ui::TestGesture dragOver(int index, float cells) {
    const ui::Point to = pointerFor(index, cells);
    ui::TestGesture gesture = tester_.press(toWindow(tester_.rectOf(optionKey(index)).center()));
    gesture.moveTo(toWindow(to));
    return gesture;
  }
  // Drags block `index` so that it covers `column` and drops it there.
  void dropAt(int index, int column) { dragOver(index, float(column)).up(); }
  void tap(const ui::Finder& finder) {
    tester_.tap(finder);
    tester_.pump();
  }
  void tap(ui::Point at) {
    tester_.tap(at);
    tester_.pump();
  }

  static ui::Finder optionKey(int index) {
    return ui::Finder::key("block-option-" + std::to_string(index));
  }
  // Keys of the widgets on screen that start with `prefix`, sorted.
  std::vector<std::string> keysStartingWith(const std::string& prefix) {
    std::vector<std::string> keys;
    for (const ui::Widget* w : tester_.findAll(
             {[&](const ui::Widget& w) { return w.key.starts_with(prefix); }, prefix})) {
      keys.push_back(w->key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
  }
  // The proposal on screen: the keys of its green and red cells.
  std::vector<std::string> proposalCells() {
    std::vector<std::string> cells = keysStartingWith("tower-valid-");
    for (std::string& key : keysStartingWith("tower-notvalid-")) cells.push_back(std::move(key));
    return cells;
  }
  // The text in a widget's subtree (the first one found), or "" when none.
  static std::string textIn(const ui::Widget& widget) {
    if (const std::string* t = widget.textContent()) return *t;
    std::string found;
    widget.forEachChild([&](const ui::Widget& child) {
      if (found.empty()) found = textIn(child);
    });
    return found;
  }
  // The count on block option `index`'s badge.
  std::string badge(int index) {
    return textIn(tester_.widget(ui::Finder::key("block-count-" + std::to_string(index))));
  }

  const GlobalState& state() const { return bloc_.state(); }
  const GameContent& game() const { return *state().gameContent; }

  ui::WidgetTester tester_{{1280, 720}};
  RecordingSaver saver_;
  GlobalBloc bloc_{saver_, tester_.loop()};

 private:
  struct Provide {
    Provide(ui::WidgetTester& tester, GlobalBloc& bloc) { tester.host().provide(bloc); }
  } provide_{tester_, bloc_};
};

}  // namespace qm

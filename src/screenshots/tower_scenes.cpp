/*
 * Sets up the pictures of the tower screen: standing towers, drags, the tutorial, the exit and the
 * end. showTower loads a play-through with a given tower and stock of blocks and waits until the
 * tutorial is due; dragOver then works a block with a real press. A scene either keeps that press
 * in the world's `held`, to be shot in mid-drag, or lets it go and pumps on to show the outcome.
 * Where stars are drawn, the random numbers are seeded before the tower is shown.
 */
#include <chrono>

#include "platform/core/random.h"
#include "platform/core/catalogue.h"
#include "screenshots/scene.h"
#include "tower/ui/build_tower_page.h"
#include "tower/ui/building_block_widget.h"
#include "tower/ui/tower_area.h"

namespace qm::screenshots {

using namespace std::chrono_literals;

namespace {

// Columns are numbered from 0 in the order given: {2, 3, 1, 0, 0} becomes 0:2, 1:3, 2:1, 3:0, 4:0.
// Empty columns get an entry too.
IntMap heights(std::initializer_list<std::int64_t> columns) {
  IntMap tower;
  std::int64_t column = 0;
  for (std::int64_t h : columns) tower.set(column++, h);
  return tower;
}

// A play-through on the tower screen on day 4 with this tower and these blocks.
void showTower(SceneWorld& w, IntMap tower, IntMap blocks, bool tutorialRead = true) {
  GameContent game("Job");
  game.stage = GameStage::tower;
  game.day = 4;
  game.savePosition = 0;
  game.builtTower = std::move(tower);
  game.blocks = std::move(blocks);
  game.hintShown.set(GameStage::tower, tutorialRead);
  w.send(global::LoadGame{game});
  w.tester.pumpWidget(std::make_unique<BuildTowerPage>());
  // Waited for whether or not the tutorial was read, so a tutorial that is due is up before the
  // scene goes on to press "Next".
  w.tester.pump(BuildTowerPage::kTutorialDelay);
}

// Presses on the middle of block option `index` and moves the pointer so that the block in hand
// covers `column` (its left cell on that column's cell). The press stays held.
ui::TestGesture dragOver(SceneWorld& w, int index, int column) {
  const ui::Rect option =
      w.tester.rectOf(w.tester.findByKey("block-option-" + std::to_string(index)));
  const ui::Point grab = option.center();
  const TowerLayout layout = towerLayout(w.tester.host().windowSize());
  // The left edge of the column's cell, less the inset by which the picture reaches out beyond its
  // cells. With an area at 100, gridLeft 20, cells of 40 and an inset of 5, column 3 gives 100 +
  // 20 + 120 - 5 = 235.
  const float pictureLeft =
      layout.area.x + layout.gridLeft + float(column) * layout.cell - kBlockPictureInset;
  ui::TestGesture gesture = w.tester.press(grab);
  // The pointer stays as far into the picture as it was into the option: grabbed 30 right of the
  // option's edge, it goes to pictureLeft + 30. Without this the block would land off its column.
  gesture.moveTo({pictureLeft + (grab.x - option.x), layout.area.center().y});
  return gesture;
}

// Block option to how many of it are left: {5, 4} is four of block 5.
const IntMap kSomeBlocks = {{0, 2}, {1, 1}, {2, 3}, {3, 1}, {4, 2}, {5, 4}, {6, 1}};

}  // namespace

std::vector<Scene> towerScenes() {
  return {
      {"tower-start",
       [](SceneWorld& w) {
         showTower(w, heights({2, 3, 1, 0, 0}), kSomeBlocks);
       }},
      {"tower-drag-hanging",
       [](SceneWorld& w) {
         showTower(w, heights({2, 3, 1, 0, 0}), kSomeBlocks);
         w.held.emplace(dragOver(w, 3, 1));
       }},
      {"tower-refused",
       [](SceneWorld& w) {
         showTower(w, heights({2, 3, 1, 0, 0}), kSomeBlocks);
         // The same drag as in the scene above, but let go, with a short wait for the answer to
         // show.
         dragOver(w, 3, 1).up();
         w.tester.pump(300ms);
       }},
      {"tower-rows",
       [](SceneWorld& w) {
         // The lowest column is 3 high, so the three bottom rows are filled right across.
         showTower(w, heights({3, 4, 3, 5, 3}), kSomeBlocks);
       }},
      {"tower-drag-standing",
       [](SceneWorld& w) {
         showTower(w, heights({2, 3, 1, 0, 0}), kSomeBlocks);
         w.held.emplace(dragOver(w, 4, 3));
       }},
      {"tower-keyboard",
       [](SceneWorld& w) {
         // Block 4 taken up with the keyboard and moved one column right of the middle.
         showTower(w, heights({2, 3, 1, 0, 0}), kSomeBlocks);
         const std::string option = "block-option-4";
         // Tabs until the option has the focus, looking before each press. The limit ends the loop
         // should the focus never get there.
         for (int tab = 0; tab < 12 && !(w.tester.focused() && w.tester.focused()->key == option);
              ++tab) {
           w.tester.sendKey(SDLK_TAB);
         }
         for (SDL_Keycode key : {SDLK_RETURN, SDLK_RIGHT}) {
           w.tester.sendKey(key);
           w.tester.pump();
         }
       }},
      {"tower-no-blocks",
       [](SceneWorld& w) {
         // The two blocks are listed with a count of 0, so the map itself is not empty.
         showTower(w, heights({0, 0, 0, 0, 0}), {{0, 0}, {1, 0}});
       }},
      {"tower-tutorial",
       [](SceneWorld& w) {
         showTower(w, heights({0, 0, 0, 0, 0}), kSomeBlocks, false);
       }},
      {"tower-tutorial-drag",
       [](SceneWorld& w) {
         showTower(w, heights({0, 0, 0, 0, 0}), kSomeBlocks, false);
         for (int i = 0; i < 2; ++i) {
           w.tester.tap(w.tester.find(tr("Next")));
           w.tester.pump();
         }
       }},
      {"tower-exit",
       [](SceneWorld& w) {
         showTower(w, heights({4, 4, 3, 2, 1}), kSomeBlocks);
         w.tester.tap(w.tester.findByKey("exit-button"));
         w.tester.pump();
       }},
      {"tower-celebration",
       [](SceneWorld& w) {
         // The same stars in every picture.
         defaultRandom().seed(11);
         // Column 4 is one short of the others' 6, and the only block left is dropped on it.
         showTower(w, heights({6, 6, 6, 6, 5}), {{5, 1}});
         dragOver(w, 5, 4).up();
         w.tester.pump(1s);
       }},
      {"tower-victory",
       [](SceneWorld& w) {
         defaultRandom().seed(11);
         showTower(w, heights({6, 6, 6, 6, 5}), {{5, 1}});
         dragOver(w, 5, 4).up();
         // The same steps as for the celebration, with the longer wait taken from the page itself
         // so that the two stay in step.
         w.tester.pump(BuildTowerPage::kVictoryDelay);
       }},
  };
}

}  // namespace qm::screenshots

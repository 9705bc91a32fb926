#include "tower/ui/build_tower_page.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/main_page.h"
#include "platform/core/catalogue.h"
#include "tower_page_fixture.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
using Keys = std::vector<std::string>;

const IntMap kOneOfEach = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}};

// Relative luminance (0 black to 1 white) of a pixel: what every kind of colour vision sees.
double luminance(ui::Color c) {
  const auto linear = [](std::uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

TEST_F(TowerPageTest, DragOverTheTowerShowsGreenAndRedCellsAndLeavingClearsThem) {
  // Block 3 (X.. / XXX) over a tower of 2, 0, 0, 0, 0 rests on column 0 with its foot; the rest
  // of its bottom row hangs over columns 1 and 2.
  open(heights({2, 0, 0, 0, 0}), {{3, 1}});
  const Keys proposal = {"tower-valid-0-2", "tower-valid-0-3", "tower-notvalid-1-2",
                         "tower-notvalid-2-2"};
  ui::TestGesture drag = dragOver(3, 0);
  EXPECT_EQ(proposalCells(), proposal);
  // What a cell shows: its mean luminance away from its middle and diagonals, and how many of
  // its pixels are nearly black (the mark of a hanging cell).
  struct CellLook {
    double lightness = 0;
    int inked = 0;
  };
  const auto lookOf = [&](const std::string& key) {
    const ui::Rect r = tester_.rectOf(ui::Finder::key(key));
    CellLook look;
    int plain = 0;
    for (int y = int(r.y) + 1; y < int(r.bottom()) - 1; ++y) {
      for (int x = int(r.x) + 1; x < int(r.right()) - 1; ++x) {
        const ui::Color c = tester_.pixelAt(x, y);
        if (luminance(c) < 0.02) ++look.inked;
        const float u = (x - r.x) / r.width, v = (y - r.y) / r.height;
        // A patch between the diagonals, clear of any mark.
        if (u > 0.4f && u < 0.6f && v > 0.1f && v < 0.25f) {
          look.lightness += luminance(c);
          ++plain;
        }
      }
    }
    look.lightness /= std::max(1, plain);
    return look;
  };
  const CellLook standing = lookOf("tower-valid-0-3");
  const CellLook hanging = lookOf("tower-notvalid-1-2");
  // Lightness and a pattern, not hue alone, tell the two apart: a standing cell is clearly
  // lighter (a contrast of 1.5 or more) and unmarked, a hanging one crossed out in ink.
  EXPECT_GE((standing.lightness + 0.05) / (hanging.lightness + 0.05), 1.5)
      << standing.lightness << " against " << hanging.lightness;
  EXPECT_EQ(standing.inked, 0);
  const ui::Rect cell = tester_.rectOf(ui::Finder::key("tower-notvalid-1-2"));
  EXPECT_GT(hanging.inked, int(cell.width * 2)) << "an X and an outline";

  // Out over the panel, back over the tower, then let go over the panel: nothing is placed.
  const ui::Point outside = tester_.rectOf(ui::Finder::key("block-panel")).center();
  const ui::Point over = drag.position();
  drag.moveTo(outside);
  EXPECT_EQ(proposalCells(), Keys{});
  drag.moveTo(over);
  EXPECT_EQ(proposalCells(), proposal);
  drag.moveTo(outside);
  drag.up();
  tester_.pump();
  EXPECT_EQ(proposalCells(), Keys{});
  EXPECT_EQ(keysStartingWith("tower-built-"), (Keys{"tower-built-0-0", "tower-built-0-1"}));
  EXPECT_EQ(badge(3), "1");
}

// One drop: the tower and blocks before, the block and the column it is proposed at, and what
// the screen shows after.
struct DropCase {
  const char* what;
  IntMap tower;
  IntMap blocks;
  int index;
  int column;
  Keys built;         // tower cells drawn after the drop
  std::string badge;  // empty: the option has gone
};

TEST_F(TowerPageTest, ADropPlacesTheBlockAndLowersItsCountOrChangesNothing) {
  const std::vector<DropCase> cases = {
      {"a three-wide row dragged past the right edge lands on columns 2 to 4",
       heights({0, 0, 0, 0, 0}),
       {{2, 3}},
       2,
       4,
       {"tower-built-2-0", "tower-built-3-0", "tower-built-4-0"},
       "2"},
      {"the last block of a kind takes its option with it",
       heights({0, 0, 0, 0, 0}),
       {{5, 1}, {4, 2}},
       5,
       0,
       {"tower-built-0-0", "tower-built-0-1"},
       ""},
      {"a block with a hanging cell is refused",
       heights({2, 0, 0, 0, 0}),
       {{3, 1}},
       3,
       0,
       {"tower-built-0-0", "tower-built-0-1"},
       "1"},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.tower, c.blocks);
    dropAt(c.index, c.column);
    tester_.pump();
    EXPECT_EQ(keysStartingWith("tower-built-"), c.built);
    EXPECT_EQ(proposalCells(), Keys{}) << "a drop always clears the proposal";
    if (c.badge.empty()) {
      EXPECT_FALSE(tester_.exists(optionKey(c.index)));
    } else {
      EXPECT_EQ(badge(c.index), c.badge);
    }
    tester_.setRoot(nullptr);
  }
}

TEST_F(TowerPageTest, TheColumnIsTheOneTheBlockInHandCoversMost) {
  // Block 5 (one cell wide, two high) on an empty tower stands where it is proposed.
  struct Row {
    float cells;  // the drag picture's left cell, in cells right of the grid's left edge
    std::optional<int> column;  // none: beside the grid, nothing is proposed
  };
  const Row rows[] = {{0, 0},     {0.45f, 0},  {0.55f, 1},
                      {1.45f, 1}, {-0.45f, 0}, {-0.6f, std::nullopt},
                      {3.6f, 4},  {4.4f, 4},   {4.6f, std::nullopt}};
  open(heights({0, 0, 0, 0, 0}), {{5, 1}});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cells);
    ui::TestGesture drag = dragOver(5, row.cells);
    if (row.column) {
      const std::string column = std::to_string(*row.column);
      EXPECT_EQ(proposalCells(),
                (Keys{"tower-valid-" + column + "-0", "tower-valid-" + column + "-1"}));
    } else {
      EXPECT_EQ(proposalCells(), Keys{});
    }
    // Let go away from the tower, so the block stays in hand for the next row.
    drag.moveTo(tester_.rectOf(ui::Finder::key("block-panel")).center());
  }
  // Let go beside the grid, within the drop target: nothing is placed.
  ui::TestGesture beside = dragOver(5, 4.6f);
  ASSERT_TRUE(tester_.rectOf(ui::Finder::key("tower-drop")).contains(beside.position()));
  beside.up();
  tester_.pump();
  EXPECT_EQ(keysStartingWith("tower-built-"), Keys{});
  EXPECT_EQ(badge(5), "1");

  // With cells 8 wide from 20 on, a picture at x holds its left cell from x + 4: the middle of
  // that cell chooses, one exactly on a line between columns the right one, and the column is
  // not limited (TowerBloc pulls it inside the grid).
  EXPECT_EQ(dragColumn(16.f, 20.f, 8.f), 0);
  EXPECT_EQ(dragColumn(19.9f, 20.f, 8.f), 0);
  EXPECT_EQ(dragColumn(20.f, 20.f, 8.f), 1);
  EXPECT_EQ(dragColumn(8.f, 20.f, 8.f), -1);
  EXPECT_EQ(dragColumn(0.f, 20.f, 8.f), -2);
}

// Walks the keyboard's focus with Tab to block option `index`.
void focusOption(ui::WidgetTester& tester, int index) {
  const std::string key = "block-option-" + std::to_string(index);
  for (int tab = 0; tab < 12; ++tab) {
    if (tester.focused() && tester.focused()->key == key) return;
    tester.sendKey(SDLK_TAB);
  }
  FAIL() << "Tab never reached " << key;
}

TEST_F(TowerPageTest, TheKeyboardTakesABlockUpMovesItAndPlacesIt) {
  // Block 2 is three in a row; it is taken up over the middle column and kept inside the grid.
  open(heights({0, 0, 0, 0, 0}), {{2, 2}});
  focusOption(tester_, 2);
  const auto key = [&](SDL_Keycode k) {
    tester_.sendKey(k);
    tester_.pump();
  };
  key(SDLK_RETURN);
  EXPECT_EQ(proposalCells(), (Keys{"tower-valid-2-0", "tower-valid-3-0", "tower-valid-4-0"}));
  key(SDLK_RIGHT);
  EXPECT_EQ(proposalCells(), (Keys{"tower-valid-2-0", "tower-valid-3-0", "tower-valid-4-0"}));
  key(SDLK_LEFT);
  EXPECT_EQ(proposalCells(), (Keys{"tower-valid-1-0", "tower-valid-2-0", "tower-valid-3-0"}))
      << "one press left of the right edge moves it at once";
  key(SDLK_LEFT);
  key(SDLK_LEFT);
  EXPECT_EQ(proposalCells(), (Keys{"tower-valid-0-0", "tower-valid-1-0", "tower-valid-2-0"}));
  key(SDLK_RETURN);
  EXPECT_EQ(keysStartingWith("tower-built-"),
            (Keys{"tower-built-0-0", "tower-built-1-0", "tower-built-2-0"}));
  EXPECT_EQ(proposalCells(), Keys{});
  EXPECT_EQ(badge(2), "1");

  // The second one, over the middle, would hang over columns 3 and 4: Return leaves it in hand.
  key(SDLK_RETURN);
  const Keys hanging = {"tower-valid-2-1", "tower-notvalid-3-1", "tower-notvalid-4-1"};
  EXPECT_EQ(proposalCells(), hanging);
  key(SDLK_RETURN);
  EXPECT_EQ(proposalCells(), hanging);
  EXPECT_EQ(badge(2), "1");
  // Escape puts it back, and the arrows walk the focus again.
  key(SDLK_ESCAPE);
  EXPECT_EQ(proposalCells(), Keys{});
  EXPECT_EQ(keysStartingWith("tower-built-"),
            (Keys{"tower-built-0-0", "tower-built-1-0", "tower-built-2-0"}));
  key(SDLK_DOWN);
  EXPECT_NE(tester_.focused()->key, "block-option-2");
}

TEST_F(TowerPageTest, ABlockInHandTurnsWithRotateAndGoesBackWhenTheMouseDrags) {
  // Block 5 is one cell wide and two high; turned a quarter, it lies two wide.
  open(heights({0, 0, 0, 0, 0}), {{5, 1}, {6, 1}});
  focusOption(tester_, 5);
  tester_.sendKey(SDLK_RETURN);
  tester_.pump();
  EXPECT_EQ(proposalCells(), (Keys{"tower-valid-2-0", "tower-valid-2-1"}));
  tap(ui::Finder::key("rotate-button"));
  EXPECT_EQ(proposalCells(), (Keys{"tower-valid-2-0", "tower-valid-3-0"}));
  // A drag that never reaches the tower: the block in hand has gone back all the same.
  ui::TestGesture drag = tester_.press(tester_.rectOf(optionKey(6)).center());
  drag.moveTo(tester_.rectOf(ui::Finder::key("block-panel")).center() + ui::Point{0, 5});
  drag.up();
  tester_.pump();
  EXPECT_EQ(proposalCells(), Keys{});
  tester_.sendKey(SDLK_LEFT);
  tester_.pump();
  EXPECT_EQ(proposalCells(), Keys{}) << "the arrows no longer move a block";
}

TEST_F(TowerPageTest, RotatingFourTimesShowsEveryOptionAsAtFirst) {
  open(heights({0, 0, 0, 0, 0}), kOneOfEach);
  const auto shapes = [&] {
    std::vector<Keys> all;
    for (int index = 0; index < 7; ++index) {
      Keys cells;
      const ui::Rect option = tester_.rectOf(optionKey(index));
      tester_.findAll({[&](const ui::Widget& w) {
                         if (w.key.starts_with("block-cell-") &&
                             option.contains(w.rect().center())) {
                           cells.push_back(w.key);
                         }
                         return false;
                       },
                       "block cells"});
      all.push_back(cells);
    }
    return all;
  };
  const std::vector<Keys> first = shapes();
  for (int turn = 1; turn <= 4; ++turn) {
    tap(ui::Finder::key("rotate-button"));
    EXPECT_EQ(shapes() == first, turn == 4) << "after " << turn << " turns";
  }
}

TEST_F(TowerPageTest, YesLeavesForTheNightAndTheTowerIsHandedBackAfterTheSave) {
  load(heights({0, 0, 0, 0, 0}), {{2, 2}});
  tester_.setRoot(std::make_unique<MainPage>());
  tester_.pump(BuildTowerPage::kTutorialDelay);
  dropAt(2, 0);
  tester_.pump();
  ASSERT_EQ(keysStartingWith("tower-built-").size(), 3u);
  ASSERT_TRUE(saver_.saves.empty());

  std::vector<GlobalState> states;
  const Subscription recording = bloc_.listen([&](const GlobalState& s) { states.push_back(s); });
  tap(ui::Finder::key("exit-button"));
  ASSERT_TRUE(tester_.exists(tr("Done building for today?")));
  tap(tester_.findByKey("done-yes"));

  EXPECT_FALSE(tester_.exists(tr("Done building for today?")));
  EXPECT_FALSE(tester_.exists(ui::Finder::key("exit-button"))) << "the day screen replaced it";
  // The blocks left and the tower first, then the night.
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0].gameContent->blocks, (IntMap{{2, 1}}));
  EXPECT_EQ(states[1].gameContent->builtTower, heights({1, 1, 1, 0, 0}));
  EXPECT_EQ(states[2].stage, GameStage::day);
  EXPECT_EQ(states[2].gameContent->day, 4);
  // The night's save holds what was built today: a player who dies tomorrow keeps it, and the
  // slot opens on the new day's card.
  ASSERT_EQ(saver_.saves.size(), 1u);
  EXPECT_EQ(saver_.saves[0].position, 1);
  EXPECT_EQ(saver_.saves[0].content.day, 4);
  EXPECT_EQ(saver_.saves[0].content.stage, GameStage::day);
  EXPECT_EQ(saver_.saves[0].content.builtTower, heights({1, 1, 1, 0, 0}));
  EXPECT_EQ(saver_.saves[0].content.blocks, (IntMap{{2, 1}}));
}

TEST_F(TowerPageTest, NoOrATapOutsideKeepsTheScreenEvenWithNothingToPlace) {
  for (const bool byTapOutside : {false, true}) {
    SCOPED_TRACE(byTapOutside ? "tap outside" : "No");
    open(heights({0, 0, 0, 0, 0}), {{0, 0}, {1, 0}});
    EXPECT_EQ(keysStartingWith("block-option-"), Keys{}) << "kinds with none left show no option";
    EXPECT_TRUE(tester_.exists(ui::Finder::key("rotate-button")));
    tap(ui::Finder::key("exit-button"));
    ASSERT_TRUE(tester_.exists(tr("Done building for today?")));
    if (byTapOutside) {
      tap(ui::Point{5, 5});
    } else {
      tap(tester_.findByKey("done-no"));
    }
    EXPECT_FALSE(tester_.exists(tr("Done building for today?")));
    EXPECT_EQ(state().stage, GameStage::tower);
    EXPECT_EQ(game().day, 3);
    EXPECT_TRUE(saver_.saves.empty());
    tester_.setRoot(nullptr);
  }
}

TEST_F(TowerPageTest, VictoryOpensTwoSecondsAfterTheFinishingDropAndOnlyOnce) {
  BuildTowerPage& page = open(heights({6, 6, 6, 6, 5}), {{5, 2}});
  EXPECT_FALSE(page.particles().running());
  dropAt(5, 4);
  tester_.pump();
  ASSERT_EQ(page.towerBloc().state().towerBuilt, heights({6, 6, 6, 6, 7}));
  EXPECT_TRUE(page.particles().running()) << "the stars start with the finishing drop";
  tester_.pump(1s);
  EXPECT_FALSE(page.particles().particles().empty());
  // A further drop before the dialog neither restarts the wait nor opens a second dialog.
  dropAt(5, 0);
  tester_.pump();
  ASSERT_EQ(page.towerBloc().state().towerBuilt, heights({8, 6, 6, 6, 7}));
  tester_.pump(999ms);
  EXPECT_FALSE(tester_.exists(tr("Congratulations!")));
  tester_.pump(1ms);
  EXPECT_EQ(tester_.count(tester_.find(tr("Congratulations!"))), 1u);
  tester_.pump(5s);
  EXPECT_EQ(tester_.count(tester_.find(tr("Congratulations!"))), 1u);
  EXPECT_TRUE(page.particles().running()) << "the stars go on while the screen is shown";

  tap(ui::Point{5, 5});
  EXPECT_TRUE(tester_.exists(tr("Congratulations!"))) << "a tap outside does not close it";
  for (const char* line : {"You have built the tower", "The biggest achievement in your life."}) {
    EXPECT_TRUE(tester_.exists(tr(line))) << line;
  }
  tap(tester_.findByKey("victory-reward"));
  EXPECT_FALSE(tester_.exists(tr("Congratulations!")));
  EXPECT_EQ(state().stage, GameStage::ending);
  ASSERT_FALSE(saver_.saves.empty());
  EXPECT_EQ(saver_.saves.back().content.stage, GameStage::ending);
}

TEST_F(TowerPageTest, TheVictoryWaitEndsWithTheScreen) {
  open(heights({6, 6, 6, 6, 5}), {{5, 1}});
  dropAt(5, 4);
  tester_.pump(1s);
  tester_.setRoot(nullptr);
  tester_.pump(2s);
  EXPECT_EQ(tester_.host().openDialogCount(), 0u);
}

TEST_F(TowerPageTest, LeavingWithinTheTwoSecondsOfTheFinishingDropStillBringsTheVictory) {
  open(heights({6, 6, 6, 6, 5}), {{5, 1}});
  dropAt(5, 4);
  tester_.pump(1s);
  tap(tester_.findByKey("exit-button"));
  tap(tester_.findByKey("done-yes"));
  EXPECT_EQ(tester_.count(tester_.find(tr("Congratulations!"))), 1u)
      << "at once, not after a night";
  EXPECT_EQ(state().stage, GameStage::tower) << "no night passes over a finished tower";
  tester_.pump(5s);
  EXPECT_EQ(tester_.count(tester_.find(tr("Congratulations!"))), 1u) << "and only once";
}

}  // namespace
}  // namespace qm

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tower/ui/building_block_widget.h"
#include "tower_page_fixture.h"

namespace qm {
namespace {

// A window whose UI scale follows its size, as the game's window does.
struct ScaledWindow {
  float width, height;
};

void PrintTo(const ScaledWindow& w, std::ostream* os) {
  *os << w.width << "x" << w.height;
}

// The grid columns (from the key "tower-valid-C-H" or "tower-notvalid-C-H") of the cells
// `keys` name.
std::set<int> columnsOf(const std::vector<std::string>& keys) {
  std::set<int> columns;
  for (const std::string& key : keys) {
    const std::string rest = key.substr(key.find('-', std::string("tower-").size()) + 1);
    columns.insert(std::stoi(rest.substr(0, rest.find('-'))));
  }
  return columns;
}

class TowerDragScaleTest : public TowerPageTest,
                           public ::testing::WithParamInterface<ScaledWindow> {
 protected:
  void SetUp() override {
    tester_.setWindowSize(GetParam().width, GetParam().height);
    tester_.setUiScale({.fitReference = true});
  }

  // The cells of the block picture under the pointer, in window coordinates.
  std::vector<ui::Rect> pictureCells() {
    std::vector<ui::Rect> cells;
    std::function<void(const ui::Widget&)> walk = [&](const ui::Widget& w) {
      if (w.key.starts_with("block-cell-")) cells.push_back(w.rect());
      w.forEachChild(walk);
    };
    walk(tester_.widget(ui::Finder::key("block-drag-picture")));
    return cells;
  }

  // The grid columns the middles of the picture's cells lie over; -1 or 5 past the grid's edges.
  std::set<int> columnsUnderPicture() {
    const TowerLayout l = layout();
    const float gridLeft = l.area.x + l.gridLeft;
    std::set<int> columns;
    for (const ui::Rect& cell : pictureCells()) {
      const int column = int(std::floor((cell.center().x - gridLeft) / l.cell));
      columns.insert(std::clamp(column, -1, kTowerColumns));
    }
    return columns;
  }
};

// Sweeps each block across the tower and past it in steps of a seventh of a cell: wherever all
// of the block in hand lies over the grid, its green and red cells are in the columns it covers;
// beside the grid it shows none; and the block it leaves fills the cells they showed.
TEST_P(TowerDragScaleTest, TheBlockInHandItsProposalAndThePlacedBlockShareTheirColumns) {
  // Block 5 (one wide, two high), block 2 (three in a row), block 3 (X.. / XXX).
  open(heights({0, 0, 0, 0, 0}), {{2, 1}, {3, 1}, {5, 1}});
  const TowerLayout l = layout();
  for (const int index : {5, 2, 3}) {
    SCOPED_TRACE("block " + std::to_string(index));
    ui::TestGesture drag = dragOver(index, -1);
    for (const ui::Rect& cell : pictureCells()) {
      EXPECT_NEAR(cell.width, l.cell, 0.01) << "the block in hand has the tower's cells";
      EXPECT_NEAR(cell.height, l.cell, 0.01) << "the block in hand has the tower's cells";
    }
    for (int step = -4 * 7; step <= 6 * 7; ++step) {
      const float cells = float(step) / 7;
      SCOPED_TRACE("left cell " + std::to_string(cells) + " cells right of the grid's left edge");
      drag.moveTo(toWindow(pointerFor(index, cells)), 1);
      const std::set<int> under = columnsUnderPicture();
      std::set<int> onGrid = under;
      onGrid.erase(-1);
      onGrid.erase(kTowerColumns);
      if (onGrid.empty()) {
        EXPECT_EQ(proposalCells(), std::vector<std::string>{}) << "beside the grid";
      } else if (onGrid == under) {
        EXPECT_EQ(columnsOf(proposalCells()), under);
      }  // else partly beside the grid: pulled inside it by the rules
    }
    drag.moveTo(toWindow(tester_.rectOf(ui::Finder::key("block-panel")).center()));
    drag.up();
    tester_.pump();
  }

  // Dropped where its left cell lies a little right of column 1's middle: the cells shown green
  // while it was held are the cells the tower fills.
  ui::TestGesture drag = dragOver(2, 1.3f);
  EXPECT_EQ(columnsUnderPicture(), (std::set<int>{1, 2, 3}));
  const std::vector<std::string> shown = proposalCells();
  EXPECT_EQ(shown,
            (std::vector<std::string>{"tower-valid-1-0", "tower-valid-2-0", "tower-valid-3-0"}));
  std::vector<ui::Rect> shownAt;
  for (const std::string& key : shown) shownAt.push_back(tester_.rectOf(ui::Finder::key(key)));
  drag.up();
  tester_.pump();
  ASSERT_EQ(keysStartingWith("tower-built-"),
            (std::vector<std::string>{"tower-built-1-0", "tower-built-2-0", "tower-built-3-0"}));
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const ui::Rect placed = tester_.rectOf(
        ui::Finder::key("tower-built-" + shown[i].substr(std::string("tower-valid-").size())));
    EXPECT_EQ(placed, shownAt[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, TowerDragScaleTest,
                         ::testing::Values(ScaledWindow{1920, 1080},  // UI scale 1.5
                                           ScaledWindow{1366, 768},   // 1.0667
                                           ScaledWindow{1000, 700},   // 0.78
                                           ScaledWindow{720, 1280}),  // portrait
                         [](const ::testing::TestParamInfo<ScaledWindow>& info) {
                           return std::to_string(int(info.param.width)) + "x" +
                                  std::to_string(int(info.param.height));
                         });

}  // namespace
}  // namespace qm

/*
 * Checks where BuildingBlockWidget puts the cells of a block picture. Each case is drawn in a
 * fresh window, then its images are counted and each expected cell, looked up by its key, is
 * compared in position and size.
 */
#include "tower/ui/building_block_widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/layout.h"
#include "platform/ui/test_screens.h"
#include "platform/ui/widget_tester.h"

namespace qm {
namespace {

using ui::testing::screenOf;

struct Cell {
  // Slot in a 3 by 3 grid counted row by row from the top left, so 4 is the middle and 6 the
  // bottom left. It is also the number in the cell's key.
  int cell;
  float x, y;  // top-left corner inside the block's box
};

// One block picture in a box at the window's top-left corner; where each drawn cell lands.
struct PictureCase {
  const char* what;
  int index;
  int rotation;
  float box;
  float side;  // of one cell: a third of the box less the 4-pixel inset on both sides
  std::vector<Cell> cells;
};

TEST(BuildingBlockWidget, CellsSitLeftAlignedAndCentredVertically) {
  // A 100-pixel box less 4 on each side leaves 92, about 30.67 a cell. Two rows then start at 50 -
  // 30.67 = 19.33 and a single row at 50 - 15.33 = 34.67, whichever slots they use.
  const float s100 = 92.f / 3;
  const std::vector<PictureCase> cases = {
      {"block 0: two rows, the upper with its second slot, the lower with the first two",
       0,
       0,
       100,
       s100,
       {{4, 4 + s100, 50 - s100}, {6, 4, 50}, {7, 4 + s100, 50}}},
      {"block 2 lies in one row across the middle",
       2,
       0,
       100,
       s100,
       {{6, 4, 50 - s100 / 2}, {7, 4 + s100, 50 - s100 / 2}, {8, 4 + 2 * s100, 50 - s100 / 2}}},
      {"block 1 turned once fills all three rows",
       1,
       1,
       100,
       s100,
       {{1, 4 + s100, 4}, {3, 4, 4 + s100}, {4, 4 + s100, 4 + s100}, {7, 4 + s100, 4 + 2 * s100}}},
      {"block 5 turned once, the tutorial's 80-pixel size",
       5,
       1,
       80,
       24,
       {{6, 4, 28}, {7, 28, 28}}},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.what);
    ui::WidgetTester tester({400, 300});
    const BuildingBlockWidget block(c.index, c.rotation);
    const float box = c.box;
    tester.pumpWidget(screenOf([block, box](ui::BuildContext&) {
      return ui::align(ui::Alignment::topLeft(),
                       ui::sizedBox({.width = box, .height = box}, block.build()));
    }));
    // Catches a surplus cell, which the loop over the expected keys would miss.
    EXPECT_EQ(tester.count(ui::Finder::type("Image")), c.cells.size());
    for (const Cell& cell : c.cells) {
      const ui::Rect r = tester.rectOf(tester.findByKey("block-cell-" + std::to_string(cell.cell)));
      EXPECT_NEAR(r.x, cell.x, 1e-3) << "cell " << cell.cell;
      EXPECT_NEAR(r.y, cell.y, 1e-3) << "cell " << cell.cell;
      EXPECT_NEAR(r.width, c.side, 1e-3) << "cell " << cell.cell;
      EXPECT_NEAR(r.height, c.side, 1e-3) << "cell " << cell.cell;
    }
  }
}

}  // namespace
}  // namespace qm

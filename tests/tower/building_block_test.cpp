/*
 * Checks the block kinds as data and the geometry that turns a stored kind into the shape to
 * place. A block is a list of cell numbers in a square frame three cells wide, counted row by row
 * from the top left, so 0 to 2 are the top row and 6 to 8 the bottom. The cases cover the stored
 * lists, the raw quarter turns, the packing to the bottom left, and the normalised shape and width
 * that come out of both. Lists are compared as ordered values, so a change of cell order fails
 * here even when the drawn shape stays the same.
 */
#include "tower/building_block.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace qm {
namespace {

// A shape drawn as its three frame rows, top first: "... / .X. / XX.".
std::string picture(const std::vector<int>& cells) {
  // Drawing drops the order of the cells, duplicates and numbers outside the frame, so equal
  // pictures do not mean equal lists.
  std::string out;
  for (int row = 0; row < kFrameSide; ++row) {
    if (row > 0) out += " / ";
    for (int column = 0; column < kFrameSide; ++column) {
      const int cell = kFrameSide * row + column;
      out += containAny(cells, {cell}) ? 'X' : '.';
    }
  }
  return out;
}

TEST(AvailableBlocks, SevenKindsInIndexOrderAsStored) {
  const auto& blocks = availableBlocks();
  // Has to be an ASSERT: the loop below reads stored[index], and an eighth block would read past
  // the end of it.
  ASSERT_EQ(blocks.size(), 7u);
  const std::vector<std::vector<int>> stored = {
      {4, 6, 7}, {4, 7, 8, 6}, {3, 4, 5}, {3, 6, 7, 8}, {3, 4, 6, 7}, {4, 7}, {3, 6, 7, 8, 5}};
  int index = 0;
  for (const auto& [key, block] : blocks) {
    EXPECT_EQ(key, index);
    EXPECT_EQ(block.cells, stored[index]) << "block " << index;
    ++index;
  }
}

// Every kind in every rotation, normalised, with its width: what the tower places and the block
// pictures draw.
TEST(BuildingBlock, NormalisedShapesAndWidthsOfEveryKindAndRotation) {
  struct Row {
    int index;
    std::array<const char*, 4> shapes;
    std::array<int, 4> widths;
  };
  const std::vector<Row> rows = {
      {0,
       {"... / .X. / XX.", "... / XX. / .X.", "... / XX. / X..", "... / X.. / XX."},
       {2, 2, 2, 2}},
      {1,
       {"... / .X. / XXX", ".X. / XX. / .X.", "... / XXX / .X.", "X.. / XX. / X.."},
       {3, 2, 3, 2}},
      {2,
       {"... / ... / XXX", "X.. / X.. / X..", "... / ... / XXX", "X.. / X.. / X.."},
       {3, 1, 3, 1}},
      {3,
       {"... / X.. / XXX", ".X. / .X. / XX.", "... / XXX / ..X", "XX. / X.. / X.."},
       {3, 2, 3, 2}},
      {4,
       {"... / XX. / XX.", "... / XX. / XX.", "... / XX. / XX.", "... / XX. / XX."},
       {2, 2, 2, 2}},
      {5,
       {"... / X.. / X..", "... / ... / XX.", "... / X.. / X..", "... / ... / XX."},
       {1, 2, 1, 2}},
      {6,
       {"... / X.X / XXX", "XX. / .X. / XX.", "... / XXX / X.X", "XX. / X.. / XX."},
       {3, 2, 3, 2}},
  };
  for (const Row& row : rows) {
    for (int rotation = 0; rotation < 4; ++rotation) {
      // Turned first, then packed. Block 5 is stored as {4, 7}; one turn gives {4, 5}, and packing
      // moves it one column left and one row down to {6, 7}, drawn "... / ... / XX." with width 2.
      const std::vector<int> shape = normalisedShape(row.index, rotation);
      EXPECT_EQ(picture(shape), row.shapes[rotation])
          << "block " << row.index << ", rotation " << rotation;
      EXPECT_EQ(shapeWidth(shape), row.widths[rotation])
          << "block " << row.index << ", rotation " << rotation;
    }
  }
}

// Works on raw turns, without packing. That is why even the square of block 4 differs after one
// turn: {3, 4, 6, 7} becomes {7, 4, 8, 5}, although its packed picture is the same in all four
// rotations.
TEST(BuildingBlock, FourTurnsGiveEveryStoredShapeBackInOrder) {
  for (const auto& [index, block] : availableBlocks()) {
    EXPECT_EQ(block.rotate(0), block.cells) << "block " << index;
    EXPECT_EQ(block.rotate(4), block.cells) << "block " << index;
    EXPECT_EQ(block.rotate(8), block.cells) << "block " << index;
    EXPECT_NE(block.rotate(1), block.cells) << "block " << index;
  }
}

TEST(BuildingBlock, OneTurnOfTheTMapsEachCellInTheStoredOrder) {
  const BuildingBlock& t = blockAt(1);
  // A quarter turn runs anticlockwise and sends row r, column c to row 2 - c, column r. Cell 7 is
  // row 2, column 1, so it goes to row 1, column 2, which is cell 5; the centre 4 stays.
  EXPECT_EQ(t.rotate(1), (std::vector<int>{4, 5, 2, 8}));
  EXPECT_EQ(BuildingBlock::pack(t.rotate(1)), (std::vector<int>{3, 4, 1, 7}));
  // Each count starts again from the stored cells.
  EXPECT_EQ(t.rotate(2), (std::vector<int>{4, 1, 0, 2}));
  // The block itself does not change.
  EXPECT_EQ(t.cells, (std::vector<int>{4, 7, 8, 6}));
}

TEST(BuildingBlock, ANumberOutsideTheFrameTurnsIntoTheCentre) {
  // 9 and -1 both become 4, while the valid 0 still turns to 6; the result keeps one entry for
  // each input, duplicates included.
  EXPECT_EQ((BuildingBlock{{9, -1, 0}}).rotate(1), (std::vector<int>{4, 4, 6}));
}

TEST(BuildingBlock, PackMovesShapesToTheBottomLeftAndLeavesPackedOnesAlone) {
  struct Row {
    std::vector<int> in;
    std::vector<int> out;
  };
  // One column left takes 1 from each cell and one row down adds 3, so {1, 2, 5} becomes {3, 4,
  // 7}. The order of the cells is kept.
  const std::vector<Row> rows = {
      {{3, 4, 5}, {6, 7, 8}},        // one row down
      {{4, 5, 2, 8}, {3, 4, 1, 7}},  // one column left
      {{1, 2, 5}, {3, 4, 7}},        // one column left and one row down
      {{4, 6, 7}, {4, 6, 7}},        // already packed
      {{0, 3, 6}, {0, 3, 6}},        // a full column stays
      {{2}, {6}},                    // the far corner: two columns left and two rows down
      {{0, 1}, {6, 7}},              // the top row: two rows down
      {{2, 5, 8}, {0, 3, 6}},        // the right column: two columns left
      {{}, {}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(BuildingBlock::pack(row.in), row.out) << picture(row.in);
  }
}

TEST(BuildingBlock, PackedShapesAlwaysTouchTheLeftColumnAndTheBottomRow) {
  for (const auto& [index, block] : availableBlocks()) {
    for (int rotation = 0; rotation < 4; ++rotation) {
      const std::vector<int> shape = normalisedShape(index, rotation);
      EXPECT_TRUE(containAny(shape, {0, 3, 6})) << "block " << index << ", rotation " << rotation;
      EXPECT_TRUE(containAny(shape, {6, 7, 8})) << "block " << index << ", rotation " << rotation;
      // Packing a packed shape again must not move it.
      EXPECT_EQ(BuildingBlock::pack(shape), shape);
    }
  }
}

TEST(BuildingBlock, WidthCountsAnEmptyMiddleColumn) {
  // Cells 6 and 8 lie in columns 0 and 2. Counting only occupied columns would give 2, and a block
  // could then reach over the tower's edge.
  EXPECT_EQ(shapeWidth({6, 8}), 3);
}

TEST(ContainAny, TrueOnlyWhenSomeElementOfTheSecondListOccurs) {
  struct Row {
    std::vector<int> list;
    std::vector<int> other;
    bool expected;
  };
  const std::vector<Row> rows = {
      {{1, 2, 3}, {}, false}, {{}, {}, false},
      {{}, {1}, false},       {{1, 2, 3}, {4, 5}, false},
      {{1, 2, 3}, {3}, true}, {{1, 2, 3}, {9, 1}, true},
      {{0}, {0, 0}, true},    {{6, 7, 8}, {0, 3, 6}, true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(containAny(row.list, row.other), row.expected)
        << toString(row.list) << " / " << toString(row.other);
  }
}

TEST(BuildingBlock, RecordConventions) {
  const BuildingBlock a{{4, 6, 7}};
  EXPECT_EQ(a, blockAt(0));
  EXPECT_EQ(a.hash(), blockAt(0).hash());
  // The same cells in another order make a different block.
  EXPECT_NE(a, (BuildingBlock{{6, 4, 7}}));
  EXPECT_EQ(a.toString(), "BuildingBlock(cells: [4, 6, 7])");
  EXPECT_EQ(BuildingBlock{}.toString(), "BuildingBlock(cells: [])");
}

}  // namespace
}  // namespace qm

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/ordered_map.h"

namespace qm {

// The shapes live in a 3-by-3 frame of cells numbered row by row from the top left:
//
//   0 1 2
//   3 4 5
//   6 7 8
//
// so cell = 3 * row + column, row 0 at the top. A block kind is known everywhere by its catalogue
// index (0 to 6), never by its shape.
inline constexpr int kFrameSide = 3;
inline constexpr int kFrameCells = kFrameSide * kFrameSide;

inline int frameRow(int cell) {
  return cell / kFrameSide;
}
inline int frameColumn(int cell) {
  return cell % kFrameSide;
}

// One block shape: the cells it fills, in the order the catalogue states them.
struct BuildingBlock {
  std::vector<int> cells;

  // The cells, each turned `count` quarter turns counter-clockwise, in the stored order. Four
  // turns give the stored cells back; `count` must not be negative.
  std::vector<int> rotate(int count) const;
  // `list` moved to the left column and bottom row of the frame, keeping its shape and order.
  static std::vector<int> pack(std::vector<int> list);

  friend bool operator==(const BuildingBlock&, const BuildingBlock&) = default;
  std::size_t hash() const;
  // "BuildingBlock(cells: [4, 6, 7])".
  std::string toString() const;
};

// True if at least one element of `other` occurs in `list`; false for an empty `other`.
bool containAny(const std::vector<int>& list, const std::vector<int>& other);

// The seven block kinds by index, in index order. Built once, never changed.
const OrderedMap<int, BuildingBlock>& availableBlocks();

// The catalogue entry `index`, which must exist.
const BuildingBlock& blockAt(int index);

// The shape the tower places and the block pictures draw: the block turned `rotation` times and
// packed into the bottom left of the frame.
std::vector<int> normalisedShape(int index, int rotation);

// How many frame columns a packed shape spans (1 to 3).
int shapeWidth(const std::vector<int>& packed);

// "[3, 2]": the text form of a list of ints in records.
std::string toString(const std::vector<int>& list);

}  // namespace qm

#include "tower/building_block.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <functional>

#include "platform/core/text.h"

namespace qm {

namespace {

// Where each cell goes in one quarter turn counter-clockwise: (row r, column c) -> (2 - c, r).
constexpr std::array<int, kFrameCells> kQuarterTurn = {6, 3, 0, 7, 4, 1, 8, 5, 2};

int turnOnce(int cell) {
  // A number that is not a frame cell lands in the centre, which every turn leaves in place.
  if (cell < 0 || cell >= kFrameCells) return 4;
  return kQuarterTurn[cell];
}

bool hasCellIn(const std::vector<int>& cells, std::array<int, kFrameSide> line) {
  return containAny(cells, {line.begin(), line.end()});
}

}  // namespace

std::vector<int> BuildingBlock::rotate(int count) const {
  assert(count >= 0 && "a block turns a non-negative number of quarter turns");
  std::vector<int> out = cells;
  for (int& cell : out) {
    for (int i = 0; i < count; ++i) cell = turnOnce(cell);
  }
  return out;
}

std::vector<int> BuildingBlock::pack(std::vector<int> list) {
  if (list.empty()) return list;
  // A shape in the 3-by-3 frame is at most two steps away from either edge, so two tries each
  // bring any shape home, not only the catalogue's, which never needs more than one.
  for (int step = 0; step < kFrameSide - 1 && !hasCellIn(list, {0, 3, 6}); ++step) {
    for (int& cell : list) cell -= 1;
  }
  for (int step = 0; step < kFrameSide - 1 && !hasCellIn(list, {6, 7, 8}); ++step) {
    for (int& cell : list) cell += kFrameSide;
  }
  return list;
}

std::size_t BuildingBlock::hash() const {
  std::size_t h = cells.size();
  for (int cell : cells) h = hashCombine(h, std::hash<int>{}(cell));
  return h;
}

std::string BuildingBlock::toString() const {
  return "BuildingBlock(cells: " + qm::toString(cells) + ")";
}

bool containAny(const std::vector<int>& list, const std::vector<int>& other) {
  return std::any_of(other.begin(), other.end(), [&list](int wanted) {
    return std::find(list.begin(), list.end(), wanted) != list.end();
  });
}

const OrderedMap<int, BuildingBlock>& availableBlocks() {
  // Rows top, middle, bottom; X a cell of the block.
  static const OrderedMap<int, BuildingBlock> blocks = {
      {0, {{4, 6, 7}}},        // ... / .X. / XX.
      {1, {{4, 7, 8, 6}}},     // ... / .X. / XXX
      {2, {{3, 4, 5}}},        // ... / XXX / ...
      {3, {{3, 6, 7, 8}}},     // ... / X.. / XXX
      {4, {{3, 4, 6, 7}}},     // ... / XX. / XX.
      {5, {{4, 7}}},           // ... / .X. / .X.
      {6, {{3, 6, 7, 8, 5}}},  // ... / X.X / XXX
  };
  return blocks;
}

const BuildingBlock& blockAt(int index) {
  const BuildingBlock* block = availableBlocks().find(index);
  assert(block && "a block index must be a key of availableBlocks");
  return *block;
}

std::vector<int> normalisedShape(int index, int rotation) {
  return BuildingBlock::pack(blockAt(index).rotate(rotation));
}

int shapeWidth(const std::vector<int>& packed) {
  // The rightmost column in use decides, so a shape with an empty middle column still spans all
  // three; the catalogue's shapes never leave a column empty.
  if (hasCellIn(packed, {2, 5, 8})) return 3;
  if (hasCellIn(packed, {1, 4, 7})) return 2;
  return 1;
}

std::string toString(const std::vector<int>& list) {
  std::string out = "[";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ", ";
    out += std::to_string(list[i]);
  }
  return out + "]";
}

}  // namespace qm

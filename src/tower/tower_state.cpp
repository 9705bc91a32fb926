/*
 * Folds the tower state into a hash and writes it as text, going through the fields in declaration
 * order and handling the nested height lists with the helpers here.
 */
#include "tower/tower_state.h"

#include <functional>

#include "platform/core/text.h"
#include "tower/building_block.h"

namespace qm {

namespace {

std::size_t intHash(std::int64_t v) {
  return std::hash<std::int64_t>{}(v);
}

// Starts from the length and folds in the heights in list order, so [3, 2] and [2, 3] are folded
// differently; an empty list gives 0.
std::size_t heightsHash(const std::vector<std::int64_t>& heights) {
  std::size_t h = heights.size();
  for (std::int64_t height : heights) h = hashCombine(h, intHash(height));
  return h;
}

std::size_t cellsHash(const CellHeights& cells) {
  return cells.hash([](int column) { return std::hash<int>{}(column); }, heightsHash);
}

}  // namespace

std::string toString(const std::vector<std::int64_t>& heights) {
  std::string out = "[";
  for (std::size_t i = 0; i < heights.size(); ++i) {
    if (i > 0) out += ", ";
    out += std::to_string(heights[i]);
  }
  return out + "]";
}

std::string toString(const CellHeights& cells) {
  return cells.toString([](int column) { return std::to_string(column); },
                        [](const std::vector<std::int64_t>& heights) { return toString(heights); });
}

// Covers the same fields that equality compares. A field left out of `operator==` but hashed here
// would let equal states have different hashes.
std::size_t TowerState::hash() const {
  std::size_t h = std::hash<int>{}(rotation);
  h = hashCombine(h, towerBuilt.hash(intHash, intHash));
  h = hashCombine(h, blocks.hash(intHash, intHash));
  h = hashCombine(h, cellsHash(valid));
  h = hashCombine(h, cellsHash(notvalid));
  return hashCombine(h, isFinish ? 1231 : 1237);
}

std::string TowerState::toString() const {
  // The `qm::` is needed because this member hides the free functions of the same name.
  return "TowerState(rotation: " + std::to_string(rotation) +
         ", towerBuilt: " + qm::toString(towerBuilt) + ", blocks: " + qm::toString(blocks) +
         ", valid: " + qm::toString(valid) + ", notvalid: " + qm::toString(notvalid) +
         ", isFinish: " + boolText(isFinish) + ")";
}

}  // namespace qm

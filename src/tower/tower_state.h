#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ordered_map.h"
#include "state/game_content.h"

namespace qm {

// The tower grid has five columns, 0 to 4 from the left; heights count from 0 at the ground. The
// goal zone is the whole width, six layers high.
inline constexpr int kTowerColumns = 5;
inline constexpr int kGoalHeight = 6;

// Grid column -> heights of the dragged block's cells in that column, higher cells first.
using CellHeights = OrderedMap<int, std::vector<std::int64_t>>;

// The state of TowerBloc: the tower, the blocks in hand and the proposal for the block being
// dragged. `valid` and `notvalid` are both empty while nothing is dragged over the tower.
struct TowerState {
  int rotation = 0;       // quarter turns counter-clockwise applied to every block, 0 to 3
  IntMap towerBuilt;      // grid column (0 to 4) -> height of the tower in that column
  IntMap blocks;          // block index -> number of blocks of that kind owned
  CellHeights valid;      // cells of the dragged block that stand on something
  CellHeights notvalid;   // cells of the dragged block that would hang in the air
  bool isFinish = false;  // every column of the tower is at least 6 high

  friend bool operator==(const TowerState&, const TowerState&) = default;
  std::size_t hash() const;
  // "TowerState(rotation: 0, towerBuilt: {0: 0, ...}, blocks: {...}, valid: {2: [0]}, ...)".
  std::string toString() const;
};

// "{1: [2], 2: [2]}".
std::string toString(const CellHeights& cells);
// "[3, 2]".
std::string toString(const std::vector<std::int64_t>& heights);

}  // namespace qm

#pragma once

// The ground of one field visit: 36 × 36 cells, each a tile picture at a quarter-turn rotation,
// chosen so that the ground feature drawn on the tiles joins across every shared edge.
//
// A tile's border has eight ports (half-edges), numbered clockwise from the top edge's right half:
//
//          7   0
//        +---+---+
//      6 |       | 1
//        +       +
//      5 |       | 2
//        +---+---+
//          4   3
//
// A port is open when the tile's feature touches it. Open ports come in corner pairs ({0,1}
// top-right, {2,3} bottom-right, {4,5} bottom-left, {6,7} top-left).

#include <cstdint>
#include <vector>

#include "platform/core/random.h"

namespace qm::field {

// The number of columns (and rows) of the map.
inline constexpr int kMapSize = 36;

struct Cell {
  int column = 0;
  int row = 0;
  friend bool operator==(Cell, Cell) = default;
};

// A tile kind (1 to 5) at a number of clockwise quarter turns (0 to 3). Kind 0 marks a cell not
// placed yet while a map is being generated.
struct TileVariant {
  int kind = 0;
  int rotation = 0;
  friend bool operator==(TileVariant, TileVariant) = default;
};

// The generated map: every cell of the 36 × 36 square, indexed by column and row.
class TileMap {
 public:
  // A map with no cell placed.
  TileMap() : cells_(kMapSize * kMapSize) {}
  const TileVariant& at(Cell c) const { return cells_[index(c)]; }
  TileVariant& at(Cell c) { return cells_[index(c)]; }
  static bool contains(Cell c) {
    return c.column >= 0 && c.row >= 0 && c.column < kMapSize && c.row < kMapSize;
  }
  std::size_t size() const { return cells_.size(); }

 private:
  static std::size_t index(Cell c);
  std::vector<TileVariant> cells_;
};

// Each port p of `ports` turned by `rotation` quarter turns: 2·rotation + p, modulo 8.
std::vector<int> rotate(const std::vector<int>& ports, int rotation);

// The open ports of a variant: its kind's ports at rotation 0, turned. Empty for kind 1 and for
// any kind outside 1 to 5.
std::vector<int> findPossibleTile(int kind, int rotation);

// The variants `cell` may take next to the cells of `map` already placed, in catalogue order, the
// no-feature tile followed by four more copies of itself (so it weighs five to one).
std::vector<TileVariant> candidatesFor(const TileMap& map, Cell cell);

// A fresh map: the origin holds (1, 0); every other cell, taken by growing column + row, draws
// uniformly among its candidates.
TileMap getPossibleMap(Random& random = defaultRandom());

}  // namespace qm::field

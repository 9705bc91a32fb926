#include "field/map_generator.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace qm::field {

namespace {

// Open ports as a bit set: bit p is port p.
using PortMask = std::uint8_t;

PortMask maskOf(const std::vector<int>& ports) {
  PortMask m = 0;
  for (int p : ports) m |= PortMask(1u << p);
  return m;
}

// The catalogue, in its fixed order: kind 1 once, kinds 2 to 5 at every rotation.
struct CatalogueEntry {
  TileVariant variant;
  PortMask open;
};

const std::array<CatalogueEntry, 17>& catalogue() {
  static const std::array<CatalogueEntry, 17> entries = [] {
    std::array<CatalogueEntry, 17> out{};
    std::size_t i = 0;
    out[i++] = {{1, 0}, 0};
    for (int kind = 2; kind <= 5; ++kind) {
      for (int rotation = 0; rotation < 4; ++rotation) {
        out[i++] = {{kind, rotation}, maskOf(findPossibleTile(kind, rotation))};
      }
    }
    return out;
  }();
  return entries;
}

PortMask openPorts(TileVariant v) {
  static const auto table = [] {
    std::array<std::array<PortMask, 4>, 6> t{};
    for (int kind = 1; kind <= 5; ++kind) {
      for (int rotation = 0; rotation < 4; ++rotation) {
        t[std::size_t(kind)][std::size_t(rotation)] = maskOf(findPossibleTile(kind, rotation));
      }
    }
    return t;
  }();
  return table[std::size_t(v.kind)][std::size_t(v.rotation)];
}

// The port across a shared edge: 0-3 and 7-4 (top and bottom), 1-6 and 2-5 (right and left).
constexpr std::array<int, 8> kOpposite = {3, 6, 5, 0, 7, 2, 1, 4};

// For each side neighbour: where it is, its two ports on the shared edge, and ours.
struct Side {
  int dc, dr;
  std::array<int, 2> theirs;
  std::array<int, 2> ours;
};
constexpr std::array<Side, 4> kSides = {{
    {0, -1, {3, 4}, {0, 7}},  // above
    {0, 1, {0, 7}, {3, 4}},   // below
    {-1, 0, {1, 2}, {6, 5}},  // left
    {1, 0, {5, 6}, {2, 1}},   // right
}};

constexpr TileVariant kNoFeature{1, 0};
constexpr int kNoFeatureWeight = 5;

// Writes the candidates of `cell` into `out` and returns how many there are (at most 21).
std::size_t fillCandidates(const TileMap& map, Cell cell, std::array<TileVariant, 21>& out) {
  PortMask required = 0, constrained = 0;
  for (const Side& side : kSides) {
    const Cell n{cell.column + side.dc, cell.row + side.dr};
    if (!TileMap::contains(n) || map.at(n).kind == 0) continue;
    const PortMask theirOpen = openPorts(map.at(n));
    for (int p : side.theirs) {
      if (theirOpen & (1u << p)) required |= PortMask(1u << kOpposite[p]);
    }
    for (int p : side.ours) constrained |= PortMask(1u << p);
  }
  const PortMask forbidden = constrained & PortMask(~required);
  std::size_t n = 0;
  bool noFeature = false;
  for (const CatalogueEntry& e : catalogue()) {
    if ((e.open & required) != required || (e.open & forbidden) != 0) continue;
    out[n++] = e.variant;
    noFeature = noFeature || e.variant == kNoFeature;
  }
  if (noFeature) {
    for (int i = 1; i < kNoFeatureWeight; ++i) out[n++] = kNoFeature;
  }
  return n;
}

}  // namespace

std::size_t TileMap::index(Cell c) {
  assert(contains(c) && "TileMap: a cell outside the map");
  return std::size_t(c.row) * kMapSize + std::size_t(c.column);
}

std::vector<int> rotate(const std::vector<int>& ports, int rotation) {
  assert(rotation >= 0 && rotation <= 3 && "rotate: a rotation is 0 to 3 quarter turns");
  std::vector<int> out;
  out.reserve(ports.size());
  for (int p : ports) out.push_back((2 * rotation + p) % 8);
  return out;
}

std::vector<int> findPossibleTile(int kind, int rotation) {
  static const std::array<std::vector<int>, 6> atRotationZero = {{
      {},                        // no kind 0
      {},                        // 1: no feature
      {2, 3},                    // 2: the bottom-right quarter
      {0, 1, 6, 7},              // 3: the upper half
      {0, 1, 2, 3, 4, 5, 6, 7},  // 4: the whole tile
      {0, 1, 2, 3, 4, 5},        // 5: all but the top-left quarter
  }};
  if (kind < 1 || kind > 5) return {};
  return rotate(atRotationZero[std::size_t(kind)], rotation);
}

std::vector<TileVariant> candidatesFor(const TileMap& map, Cell cell) {
  std::array<TileVariant, 21> buffer{};
  const std::size_t n = fillCandidates(map, cell, buffer);
  return {buffer.begin(), buffer.begin() + std::ptrdiff_t(n)};
}

TileMap getPossibleMap(Random& random) {
  TileMap map;
  map.at({0, 0}) = kNoFeature;
  // By growing column + row from the origin: when a cell is filled only its left and upper
  // neighbours are placed, which always leaves some variant that fits (no kind has exactly two
  // opposite corners, and at most three corners are fixed).
  std::array<TileVariant, 21> candidates{};
  for (int distance = 1; distance <= 2 * (kMapSize - 1); ++distance) {
    for (int column = std::max(0, distance - (kMapSize - 1));
         column <= std::min(distance, kMapSize - 1); ++column) {
      const Cell cell{column, distance - column};
      const std::size_t n = fillCandidates(map, cell, candidates);
      assert(n > 0 && "getPossibleMap: a cell with no fitting tile");
      std::uniform_int_distribution<std::size_t> pick(0, n - 1);
      map.at(cell) = candidates[pick(random)];
    }
  }
  return map;
}

}  // namespace qm::field

/*
 * Checks the port lists of single tile variants, the candidates for one cell, and whole generated
 * maps. A tile has ports 0 to 7, and each step of rotation moves them on by two, wrapping past 7.
 * Neighbours fit when every facing pair of ports is open on both sides or closed on both. The seam
 * check reads ports through the same lookup the first test pins down.
 */
#include "field/map_generator.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace qm::field {

// Failures show variants as (kind, rotation).
void PrintTo(const TileVariant& v, std::ostream* os) {
  *os << "(" << v.kind << ", " << v.rotation << ")";
}

namespace {

bool isOpen(TileVariant v, int port) {
  for (int p : findPossibleTile(v.kind, v.rotation)) {
    if (p == port) return true;
  }
  return false;
}

TEST(MapGenerator, OpenPortsOfEachVariantAreTheKindsPortsTurned) {
  struct Case {
    int kind, rotation;
    std::vector<int> ports;
  };
  // Whole vectors are compared, so the order of the ports counts: kind 2 has {2, 3} unturned and
  // {4, 5} after one step.
  const Case cases[] = {
      {2, 1, {4, 5}},
      {3, 3, {6, 7, 4, 5}},
      {5, 2, {4, 5, 6, 7, 0, 1}},
      {2, 0, {2, 3}},
      {1, 0, {}},
      {6, 0, {}},
      {0, 0, {}},
      {4, 3, {6, 7, 0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findPossibleTile(c.kind, c.rotation), c.ports)
        << "kind " << c.kind << " rotation " << c.rotation;
  }
  EXPECT_EQ(rotate({7, 0}, 1), (std::vector<int>{1, 2}));
}

TEST(MapGenerator, CandidatesOfTheCellRightOfTheOriginAreExact) {
  TileMap map;
  map.at({0, 0}) = {1, 0};
  // The origin has no open port, so a tile to its right must keep 5 and 6 closed. Repeats count
  // too.
  const std::vector<TileVariant> expected = {{1, 0}, {2, 0}, {2, 3}, {3, 1},
                                             {1, 0}, {1, 0}, {1, 0}, {1, 0}};
  EXPECT_EQ(candidatesFor(map, {1, 0}), expected);
}

// Many maps: complete, origin empty, and seamless on every shared edge.
TEST(MapGenerator, EveryMapIsCompleteAndSeamless) {
  Random random(20261215);
  std::set<int> kindFourRotations;
  for (int n = 0; n < 300; ++n) {
    const TileMap map = getPossibleMap(random);
    ASSERT_EQ(map.size(), std::size_t(kMapSize * kMapSize));
    ASSERT_EQ(map.at({0, 0}), (TileVariant{1, 0}));
    for (int c = 0; c < kMapSize; ++c) {
      for (int r = 0; r < kMapSize; ++r) {
        const TileVariant v = map.at({c, r});
        ASSERT_TRUE(v.kind >= 1 && v.kind <= 5 && v.rotation >= 0 && v.rotation <= 3);
        ASSERT_TRUE(v.kind != 1 || v.rotation == 0);
        // Kind 4 is open on all eight ports however it is turned, so no seam can show its
        // rotation.
        if (v.kind == 4) kindFourRotations.insert(v.rotation);
        // Right neighbour: our 1 meets its 6, our 2 its 5. Lower neighbour: 3 meets 0, 4 meets 7.
        const std::pair<int, int> right[] = {{1, 6}, {2, 5}};
        const std::pair<int, int> below[] = {{3, 0}, {4, 7}};
        // Looking only right and down still meets each shared edge once.
        if (c + 1 < kMapSize) {
          for (auto [ours, theirs] : right) {
            ASSERT_EQ(isOpen(v, ours), isOpen(map.at({c + 1, r}), theirs))
                << "at " << c << "," << r;
          }
        }
        if (r + 1 < kMapSize) {
          for (auto [ours, theirs] : below) {
            ASSERT_EQ(isOpen(v, ours), isOpen(map.at({c, r + 1}), theirs))
                << "at " << c << "," << r;
          }
        }
      }
    }
  }
  EXPECT_EQ(kindFourRotations, (std::set<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace qm::field

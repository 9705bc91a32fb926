#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "field/tile_component.h"
#include "field_fixture.h"

namespace qm::field {

// Failures show windows as their column and row ranges.
void PrintTo(const TileWindow& w, std::ostream* os) {
  *os << "columns " << w.left << ".." << w.right << ", rows " << w.top << ".." << w.bottom;
}

namespace {

using engine::Vec2;

// Map cells as (column, row) pairs.
using CellSet = std::set<std::pair<int, int>>;

// The cells of the tiles that exist in `layer`, checking that none has two tiles and that each
// matches the layer's record of it.
CellSet shownCells(const TileGenerationComponent& layer) {
  CellSet cells;
  for (const auto& child : layer.children()) {
    const auto* tile = dynamic_cast<const TileComponent*>(child.get());
    if (!tile || tile->isRemoving()) continue;
    EXPECT_TRUE(cells.emplace(tile->cell.column, tile->cell.row).second)
        << "a second tile for cell " << tile->cell.column << ", " << tile->cell.row;
    EXPECT_EQ(layer.shownTile(tile->cell), tile);
  }
  EXPECT_EQ(static_cast<int>(cells.size()), layer.shownTileCount());
  return cells;
}

// Every cell of the window that lies in the map.
CellSet cellsOf(const TileWindow& w) {
  CellSet cells;
  for (int c = std::max(w.left, 0); c < std::min(w.right, kMapSize); ++c) {
    for (int r = std::max(w.top, 0); r < std::min(w.bottom, kMapSize); ++r) cells.emplace(c, r);
  }
  return cells;
}

// A 1280 × 720 field (tiles of 90) whose ground first appeared with the camera centred on the
// middle of the map, (1575, 1575).
class TileStreamingTest : public FieldTest {
 protected:
  void SetUp() override {
    open({1280, 720});
    game().camera().moveTo({1575, 1575});
    wait(TileGenerationComponent::kFirstUpdateDelay);
    step();  // the new tiles join at the end of a frame
  }

  // Points the camera at `centre` and lets the tile layer catch up, as a new state would.
  void lookAt(Vec2 centre) {
    game().camera().moveTo(centre);
    tiles().updateAccordingPosition();
    step();  // tiles added or removed join or leave at the end of a frame
  }

  CellSet shown() { return shownCells(tiles()); }
};

TEST_F(FieldTest, TheGroundAppearsTenMillisecondsAfterTheTileLayerIsMounted) {
  open({1280, 720});
  EXPECT_EQ(tiles().shownTileCount(), 0);
  EXPECT_FALSE(tiles().lastBoundary());
  wait(std::chrono::microseconds(9999));
  EXPECT_EQ(tiles().shownTileCount(), 0);
  wait(std::chrono::microseconds(1));
  // Around the player's start: the camera at (1575, 2790), its lowest point.
  EXPECT_EQ(tiles().boundary(), (TileWindow{9, 26, 26, 36}));
  EXPECT_EQ(tiles().shownTileCount(), 17 * 10);
}

TEST_F(FieldTest, TheFirstWindowAroundTheCamera) {
  struct Row {
    Vec2 camera;
    TileWindow window;
    int tiles;  // in the map
  };
  const std::vector<Row> rows = {
      {{1575, 1575}, {9, 26, 12, 23}, 17 * 11},
      // The top-left limit: row and column -1 are not in the map.
      {{640, 360}, {-1, 16, -1, 9}, 16 * 9},
      // The bottom-right limit: the map's last row and column are made but never seen.
      {{2510, 2790}, {19, 36, 26, 36}, 17 * 10},
  };
  for (const Row& row : rows) {
    open({1280, 720});
    game().camera().moveTo(row.camera);
    wait(TileGenerationComponent::kFirstUpdateDelay);
    step();
    EXPECT_EQ(tiles().boundary(), row.window);
    EXPECT_EQ(tiles().shownTileCount(), row.tiles);
    EXPECT_EQ(shownCells(tiles()), cellsOf(row.window));
  }
}

// The field then paints no background under the ground: every pixel of the view must be a tile's.
TEST_F(TileStreamingTest, TheGroundCoversTheViewOnlyWhileItsTilesAreThereAndTheViewIsInTheMap) {
  EXPECT_TRUE(tiles().coversView());
  EXPECT_TRUE(game().coversView());
  // The camera ran ahead of the tiles by two of them: not covered until the layer catches up.
  game().camera().moveTo({1575 + 180, 1575});
  EXPECT_FALSE(tiles().coversView());
  tiles().updateAccordingPosition();
  EXPECT_TRUE(tiles().coversView());
}

TEST_F(FieldTest, TheGroundDoesNotCoverTheViewBeforeItFirstAppearsNorAViewWiderThanTheMap) {
  open({1280, 720});
  EXPECT_FALSE(game().coversView());
  wait(TileGenerationComponent::kFirstUpdateDelay);
  EXPECT_TRUE(game().coversView());
  // Tiles of 90 make a map 3240 wide: a window of 4000 sees past both of its sides.
  open({4000, 720});
  wait(TileGenerationComponent::kFirstUpdateDelay);
  EXPECT_GT(tiles().shownTileCount(), 0);
  EXPECT_FALSE(game().coversView());
}

TEST_F(TileStreamingTest, MovingOneTileRightSwapsOneColumn) {
  lookAt({1575, 1575});
  const auto before = shown();
  lookAt({1575 + 90, 1575});
  EXPECT_EQ(tiles().boundary(), (TileWindow{10, 27, 12, 23}));
  const auto after = shown();
  EXPECT_EQ(after.size(), 187u);
  for (int row = 12; row < 23; ++row) {
    EXPECT_TRUE(before.contains({9, row}) && !after.contains({9, row}));
    EXPECT_TRUE(!before.contains({26, row}) && after.contains({26, row}));
  }
  // Back again: the column on the right goes and the one on the left comes back.
  lookAt({1575, 1575});
  EXPECT_EQ(shown(), before);
  // Down by one tile: the top row goes.
  lookAt({1575, 1575 + 90});
  EXPECT_EQ(shown(), cellsOf({9, 26, 13, 24}));
}

TEST_F(TileStreamingTest, AJumpRemovesOnlyTheColumnOrRowNextToTheNewWindow) {
  lookAt({1575, 1575});
  const auto before = shown();
  lookAt({640, 360});
  // Nothing of the old window touches the new one's right column or bottom row, so every old
  // tile stays, and no cell has two.
  auto expected = before;
  for (const auto& cell : cellsOf({-1, 16, -1, 9})) expected.insert(cell);
  EXPECT_EQ(shown(), expected);
  EXPECT_EQ(tiles().shownTileCount(), 187 + 144);

  // A diagonal step of one tile leaves the corner cell behind.
  lookAt({1575, 1575});
  lookAt({1575 + 90, 1575 + 90});
  const auto diagonal = shown();
  EXPECT_TRUE(diagonal.contains({9, 12}));    // the old top-left corner stays
  EXPECT_FALSE(diagonal.contains({9, 13}));   // the rest of its column went
  EXPECT_FALSE(diagonal.contains({10, 12}));  // and of its row
}

TEST_F(TileStreamingTest, EachTileDrawsItsKindsFrameOpaqueAndTurnedAboutItsCentre) {
  lookAt({1575, 1575});
  const engine::RecordingTarget target = render();
  int drawn = 0;
  std::set<std::pair<int, int>> kindsAndTurns;
  for (const engine::DrawRecord& r : target.records()) {
    if (r.picture != "assets/images/tile.png") continue;
    ++drawn;
    // The cell under the picture's centre, from where the view shows it.
    const Vec2 world = game().camera().viewToWorld(r.center());
    const Cell cell{static_cast<int>(std::floor(world.x / 90)),
                    static_cast<int>(std::floor(world.y / 90))};
    const TileVariant v = tiles().tiles().at(cell);
    const Vec2 centre =
        game().camera().worldToView({cell.column * 90 + 45.0, cell.row * 90 + 45.0});
    EXPECT_NEAR(r.center().x, centre.x, 1e-9);
    EXPECT_NEAR(r.center().y, centre.y, 1e-9);
    EXPECT_EQ(r.source, (engine::Rect{16.0 * v.kind, 0, 16, 16}));
    EXPECT_NEAR(r.placement.size.x, 90, 1e-9);
    EXPECT_NEAR(r.placement.size.y, 90, 1e-9);
    EXPECT_NEAR(
        std::remainder(r.placement.angle - v.rotation * std::numbers::pi / 2, 2 * std::numbers::pi),
        0, 1e-12);
    EXPECT_EQ(r.blend, engine::Blend::opaque);
    EXPECT_EQ(r.placement.flip, engine::Flip::none);
    kindsAndTurns.emplace(v.kind, v.rotation);
  }
  EXPECT_EQ(drawn, 187);
  EXPECT_GT(kindsAndTurns.size(), 3u);
}

TEST_F(TileStreamingTest, TilesAreDrawnRowByRowWhateverOrderTheyWereMadeIn) {
  // The tiles of a column that enters on the right are made after all the others.
  lookAt({1575, 1575});
  lookAt({1575 + 90, 1575});
  // A second tile for a cell that has one, made last: it must still cover the first.
  tiles().add(std::make_unique<TileComponent>(3, Cell{20, 15}, 1));
  step();
  const engine::RecordingTarget target = render();
  std::vector<std::pair<int, int>> drawn;  // (row, column), in drawing order
  std::vector<double> sourcesOfTheDoubledCell;
  for (const engine::DrawRecord& r : target.records()) {
    if (r.picture != "assets/images/tile.png") continue;
    const Vec2 world = game().camera().viewToWorld(r.center());
    const int column = static_cast<int>(std::floor(world.x / 90));
    const int row = static_cast<int>(std::floor(world.y / 90));
    drawn.emplace_back(row, column);
    if (column == 20 && row == 15) sourcesOfTheDoubledCell.push_back(r.source.x);
  }
  ASSERT_EQ(drawn.size(), 187u + 1);
  EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));
  EXPECT_EQ(drawn.front(), std::make_pair(12, 10));
  EXPECT_EQ(drawn.back(), std::make_pair(22, 26));
  const double layers = 16.0 * tiles().tiles().at({20, 15}).kind;
  EXPECT_EQ(sourcesOfTheDoubledCell, (std::vector<double>{layers, 16.0 * 3}));
}

TEST_F(TileStreamingTest, AKindThreeTileAtOneTurnShowsItsFeatureOnTheRight) {
  // Kind 3 carries its feature across the upper half; a clockwise quarter turn takes the upper
  // half to the right half.
  auto& tile = tiles().add(std::make_unique<TileComponent>(3, Cell{20, 20}, 1));
  step();
  const engine::Affine map = tile.worldTransform();
  const Vec2 upperHalfCentre{8 * 90 / 16.0, 4 * 90 / 16.0};  // in the picture's frame, scaled
  EXPECT_NEAR(map.apply(upperHalfCentre).x, 20 * 90 + 67.5, 1e-9);
  EXPECT_NEAR(map.apply(upperHalfCentre).y, 20 * 90 + 45, 1e-9);
}

TEST_F(TileStreamingTest, TheWindowFollowsThePlayerAsHeWalks) {
  game().camera().follow(player());
  press(engine::KeyCode::arrowUp);
  step(600);  // ten seconds: about 1950 pixels up
  const Vec2 c = game().camPosition();
  EXPECT_LT(c.y, 1000);
  EXPECT_EQ(tiles().boundary(), (TileWindow{static_cast<int>(std::floor((c.x - 730) / 90)),
                                            static_cast<int>(std::ceil((c.x + 730) / 90)),
                                            static_cast<int>(std::floor((c.y - 450) / 90)),
                                            static_cast<int>(std::ceil((c.y + 450) / 90))}));
  EXPECT_EQ(shown(), cellsOf(tiles().boundary()));
}

}  // namespace
}  // namespace qm::field

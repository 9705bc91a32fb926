#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "field/empty_component.h"
#include "field/field_pieces.h"
#include "field_fixture.h"

namespace qm::field {
namespace {

using engine::Rect;
using engine::Vec2;

// The rectangle the camera's centre is held in, found by asking it to look far beyond each
// corner.
Rect cameraLimits(QuillmontGame& game) {
  // moveTo holds the camera inside its limits, so the position read back is the limit itself. The
  // camera is left at the bottom-right corner, so its starting position has to be checked before
  // this is called.
  game.camera().moveTo({-1e6, -1e6});
  const Vec2 topLeft = game.camera().position();
  game.camera().moveTo({1e6, 1e6});
  const Vec2 bottomRight = game.camera().position();
  return Rect::fromLTRB(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

TEST_F(FieldTest, TileSizeCameraLimitsAndRatioFollowTheView) {
  struct Row {
    Vec2 view;
    double tileSize;
    Rect limits;
    double ratio;
  };
  // In these rows a tile is an eighth of the view's shorter side, and the limits stay half a view
  // from each edge of the area. At 1280 by 720 the area's side is 35 * 90 = 3150, so the centre
  // goes from 640 to 2510 across and from 360 to 2790 down. The starting y is then 2790, since
  // 3150 - 250 = 2900 lies past the limit.
  const std::vector<Row> rows = {
      {{1280, 720}, 90, Rect::fromLTRB(640, 360, 2510, 2790), 0.75},
      {{800, 800}, 100, Rect::fromLTRB(400, 400, 3100, 3100), 800.0 / 960},
      {{720, 1280}, 90, Rect::fromLTRB(360, 640, 2790, 2510), 0.75},
  };
  for (const Row& row : rows) {
    open(row.view);
    EXPECT_TRUE(game().tileSizeReady());
    EXPECT_EQ(game().tileSize(), row.tileSize);
    EXPECT_EQ(game().playableSide(), 35 * row.tileSize);
    EXPECT_DOUBLE_EQ(game().scale().vratio(), row.ratio);
    EXPECT_DOUBLE_EQ(game().scale().v128().x, 128 * row.ratio);
    // The camera starts on the player, held inside the limits.
    EXPECT_EQ(game().camPosition(),
              (Vec2{17.5 * row.tileSize, std::min(35 * row.tileSize - 250, row.limits.bottom())}));
    EXPECT_EQ(cameraLimits(game()), row.limits);
  }
}

TEST_F(FieldTest, AResizeMovesTheCameraLimitsButKeepsTheTileSizeAndTheConstants) {
  open({1280, 720});
  game().resize({1920, 1080});
  step();
  EXPECT_EQ(game().tileSize(), 90);
  // The area's side is still 3150 and half the new view is 960 by 540, which gives 3150 - 960 =
  // 2190 and 3150 - 540 = 2610.
  EXPECT_EQ(cameraLimits(game()), Rect::fromLTRB(960, 540, 2190, 2610));
  // The scale is the visit's: the world keeps the one it loaded with.
  EXPECT_EQ(game().scale(), FieldScale(0.75));
  EXPECT_EQ(game().scale().v128(), (Vec2{96, 96}));
  // The control still covers the whole view.
  EXPECT_EQ(control().size, (Vec2{1920, 1080}));
}

TEST_F(FieldTest, EveryVisitPlacesThreeOrFourBlocksAndFortyPiecesOfTrashInTheArea) {
  std::set<int> blockCounts;
  std::set<int> shapes;
  // The seeded random source runs on from one visit to the next, so the visits differ from each
  // other.
  for (int visit = 0; visit < 30; ++visit) {
    open({1280, 720});
    const double side = game().playableSide();
    std::vector<std::string> roles;
    for (const auto& child : game().provider()->children()) {
      const auto* piece = dynamic_cast<const StandInComponent*>(child.get());
      if (!piece) continue;
      roles.push_back(piece->role);
      if (piece->role == "block" || piece->role == "trash") {
        EXPECT_TRUE(piece->position.x >= 0 && piece->position.x < side);
        EXPECT_TRUE(piece->position.y >= 0 && piece->position.y < side);
      }
      if (piece->role == "block") {
        EXPECT_TRUE(piece->blockIndex >= 0 && piece->blockIndex < 7);
        shapes.insert(piece->blockIndex);
      }
    }
    const int blocks = static_cast<int>(std::count(roles.begin(), roles.end(), "block"));
    blockCounts.insert(blocks);
    ASSERT_TRUE(blocks == 3 || blocks == 4) << blocks;
    // The stand-ins share one priority, so they keep the order they were added in: spawner,
    // death watcher, portal, arrow manager, the blocks, the trash.
    std::vector<std::string> expected = {"spawner", "deathWatcher", "portal", "indicators"};
    // With three blocks this makes 4 + 3 + 40 = 47 roles, and so 50 children in the provider.
    expected.insert(expected.end(), blocks, "block");
    expected.insert(expected.end(), 40, "trash");
    EXPECT_EQ(roles, expected);
    // With the player, the tile layer and the control: nothing else.
    EXPECT_EQ(game().provider()->children().size(), 3 + expected.size());
    EXPECT_EQ(game().player()->parent(), game().provider());
    EXPECT_NE(game().provider()->findChild<TileGenerationComponent>(), nullptr);
    EXPECT_NE(game().provider()->findChild<ControlComponent>(), nullptr);
  }
  EXPECT_EQ(blockCounts, (std::set<int>{3, 4}));
  EXPECT_GT(shapes.size(), 4u);
}

TEST_F(FieldTest, TheArrowManagerIsGivenThePortalAndThenTheBlocks) {
  std::vector<engine::PositionComponent*> made;
  std::vector<engine::PositionComponent*> targets;
  engine::Component* manager = nullptr;
  FieldPieces pieces;
  pieces.portal = [&] {
    auto portal = std::make_unique<StandInComponent>("portal");
    made.push_back(portal.get());
    return portal;
  };
  pieces.block = [&](int index, Vec2 at) {
    auto block = std::make_unique<StandInComponent>("block", at, index);
    made.push_back(block.get());
    return block;
  };
  // The list arrives by value, so the portal and the blocks must be made before this factory runs,
  // even though the manager comes ahead of the blocks among the provider's children.
  pieces.indicatorManager = [&](std::vector<engine::PositionComponent*> given) {
    targets = given;
    auto m = std::make_unique<engine::Component>();
    manager = m.get();
    return m;
  };
  open({1280, 720}, std::nullopt, pieces);
  EXPECT_EQ(targets, made);
  EXPECT_EQ(game().indicatorManager(), manager);
  EXPECT_EQ(manager->parent(), game().provider());
}

TEST_F(FieldTest, MusicPlaysFromLoadingUntilTheWorldGoes) {
  open({1280, 720});
  EXPECT_EQ(music().calls, (std::vector<std::string>{"start traversing.mp3 0.300000"}));
  step(10);
  // The recorder belongs to the fixture and outlives the game, so its calls can still be read.
  // game() must not be used after this.
  closeField();
  EXPECT_EQ(music().calls, (std::vector<std::string>{"start traversing.mp3 0.300000", "stop"}));
}

TEST_F(FieldTest, AnEmptyComponentIsGoneRightAfterItLoads) {
  open({1280, 720});
  auto& holder = game().provider()->add(std::make_unique<StandInComponent>("holder"));
  holder.add(std::make_unique<EmptyComponent>());
  game().provider()->add(std::make_unique<EmptyComponent>());
  // Added components join at the next step, so this count includes neither of the two just added.
  const std::size_t before = game().provider()->children().size();
  step();
  EXPECT_EQ(game().provider()->children().size(), before + 1);  // the holder alone joined
  EXPECT_TRUE(holder.children().empty());
  EXPECT_EQ(game().provider()->findChild<EmptyComponent>(), nullptr);
}

TEST_F(FieldTest, PauseStopsGameTime) {
  openAndSettle({1280, 720});
  press(engine::KeyCode::arrowRight);
  step(30);
  const Vec2 before = player().position;
  const double elapsed = game().elapsed();
  const std::size_t tileCount = tiles().children().size();

  game().pause();
  // The run loop's clock still moves on by two seconds here, so a ground layer that ignored the
  // pause could add tiles.
  step(120);
  EXPECT_EQ(player().position, before);
  EXPECT_EQ(game().elapsed(), elapsed);
  EXPECT_EQ(state().position, before);
  EXPECT_EQ(tiles().children().size(), tileCount);

  game().resume();
  step(60);
  // The key is still held from before the pause, so the walk goes on without a new press: 60
  // frames of 1/60 s cover 195.
  EXPECT_NEAR(player().position.x - before.x, 195, 1e-9);
  EXPECT_NEAR(game().elapsed() - elapsed, 1, 1e-9);
}

}  // namespace
}  // namespace qm::field

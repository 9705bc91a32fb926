/*
 * Checks how a positioned component maps points between its own box and the world. The first test
 * puts a parent and child into a fresh Game for each case and compares the mapping in both
 * directions with points worked out by hand. The second nests two turned boxes and follows the
 * result into the records of a RecordingTarget, and the last hit-tests a turned box that stands
 * alone, without a Game. Angles are in radians and y grows downwards, so a positive angle turns
 * clockwise.
 */
#include "platform/engine/position_component.h"

#include <gtest/gtest.h>

#include <numbers>

#include "platform/engine/game.h"
#include "platform/engine/recording_target.h"
#include "platform/engine/sprite_component.h"

namespace qm::engine {
namespace {

constexpr double pi = std::numbers::pi;

// The tolerance absorbs rounding: the cosine of pi / 2 is not exactly zero in doubles, so turned
// points can miss the whole numbers slightly.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

TEST(PositionComponentTest, ChildPointsReachTheWorldThroughAnchorAngleAndFlip) {
  struct Case {
    const char* name;
    PositionOptions parent;
    // Measured from the top-left corner of the parent's box, not from its anchor.
    Vec2 childLocal;
    Vec2 expectedWorld;
  };
  // The last case shows the order of the steps: the mirror takes (10, 5) to (40 - 10, 5) = (30,
  // 5), taking off the anchor's offset (20, 10) leaves (10, -5), the quarter turn makes that (5,
  // 10), and adding the position gives (105, 110).
  const std::vector<Case> cases = {
      {"moved only", {.position = {100, 50}, .size = {40, 20}}, {10, 20}, {110, 70}},
      {"anchored at its centre",
       {.position = {100, 100}, .size = {40, 20}, .anchor = Anchor::center()},
       {0, 0},
       {80, 90}},
      {"turned a quarter clockwise about its top-left corner",
       {.position = {100, 100}, .size = {40, 20}, .angle = pi / 2},
       {10, 0},
       {100, 110}},
      {"turned a quarter about its bottom-right corner",
       {.position = {100, 100}, .size = {40, 20}, .anchor = Anchor::bottomRight(), .angle = pi / 2},
       {40, 0},
       {120, 100}},
      {"mirrored: the box stays, its contents swap sides",
       {.position = {100, 100}, .size = {40, 20}, .flip = Flip::horizontal},
       {10, 5},
       {130, 105}},
      {"mirrored, anchored at its centre and turned",
       {.position = {100, 100},
        .size = {40, 20},
        .anchor = Anchor::center(),
        .angle = pi / 2,
        .flip = Flip::horizontal},
       {10, 5},
       {105, 110}},
  };
  for (const Case& c : cases) {
    Game game;
    game.resize({800, 600});
    auto& parent = game.world().add(std::make_unique<PositionComponent>(c.parent));
    auto& child = parent.add(std::make_unique<PositionComponent>(
        PositionOptions{.position = c.childLocal, .size = {2, 2}}));
    game.step(0);
    expectNear(child.absolutePosition(), c.expectedWorld, c.name);
    expectNear(parent.toWorld(c.childLocal), c.expectedWorld, c.name);
    expectNear(parent.fromWorld(c.expectedWorld), c.childLocal, c.name);
  }
}

TEST(PositionComponentTest, NestedTurnsAndMirrorsAddUpAndReachTheRenderTarget) {
  Game game;
  game.resize({800, 600});
  game.camera().moveTo({400, 300});  // world and view coordinates coincide
  // A box turned by half a turn about its centre holds a mirrored sprite turned a quarter more.
  auto& outer = game.world().add(std::make_unique<PositionComponent>(PositionOptions{
      .position = {200, 200}, .size = {100, 100}, .anchor = Anchor::center(), .angle = pi}));
  auto& sprite = outer.add(std::make_unique<SpriteComponent>(
      Sprite{"walker.png", {0, 0, 32, 32}}, PositionOptions{.position = {25, 50},
                                                            .size = {20, 10},
                                                            .anchor = Anchor::center(),
                                                            .angle = pi / 2,
                                                            .flip = Flip::horizontal}));
  game.step(0);

  // Seen from the outer box's centre, (25, 50) is (-25, 0); half a turn makes it (25, 0), which is
  // added to (200, 200).
  expectNear(sprite.absolutePosition(), {225, 200}, "half a turn moves (25, 50) to the other side");
  // The angles add up to 3 pi / 2, which is reported as the equal turn -pi / 2.
  EXPECT_NEAR(sprite.absoluteAngle(), -pi / 2, 1e-9);

  RecordingTarget target;
  game.render(target);
  ASSERT_EQ(target.records().size(), 1u);
  const Placement& p = target.records()[0].placement;
  expectNear(p.center, {225, 200}, "sprite centre");
  expectNear(p.size, {20, 10}, "sprite size");
  EXPECT_NEAR(p.angle, -pi / 2, 1e-9);
  EXPECT_EQ(p.flip, Flip::horizontal);
  EXPECT_EQ(target.depth(), 0);
}

TEST(PositionComponentTest, ContainsPointFollowsTheTurnedBox) {
  PositionComponent box(
      {.position = {0, 0}, .size = {40, 10}, .anchor = Anchor::center(), .angle = pi / 2});
  // Turned upright: 10 wide and 40 tall around the origin.
  EXPECT_TRUE(box.containsPoint({0, 19}));
  EXPECT_TRUE(box.containsPoint({4.99, -19.99}));
  // Turned back into the box, this point lies 19 from the centre along the short side, which
  // reaches only 5.
  EXPECT_FALSE(box.containsPoint({19, 0}));
  EXPECT_FALSE(box.containsPoint({0, 21}));
}

}  // namespace
}  // namespace qm::engine

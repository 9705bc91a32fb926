/*
 * Checks what sprites, animations, tints and particles do as game time passes. A SpriteSheet cuts
 * a picture into frames and hands rows of them to a SpriteAnimationComponent, which picks the
 * current frame from the time it is given. The tint and particle tests instead add components to a
 * Game's world, step it and read back what a RecordingTarget was asked to draw. Their camera looks
 * at the middle of the view, so world and view coordinates are the same.
 */
#include <gtest/gtest.h>

#include "platform/engine/circle_component.h"
#include "platform/engine/game.h"
#include "platform/engine/particle_burst.h"
#include "platform/engine/recording_target.h"
#include "platform/engine/sprite_animation_component.h"
#include "platform/engine/sprite_sheet.h"

namespace qm::engine {
namespace {

TEST(SpriteSheetTest, CutsWholeFramesOnlyAndAnimatesARow) {
  // 200 × 130 pixels in 64-pixel frames: 3 whole columns and 2 whole rows.
  FixedPictureInfo pictures{{"portal.png", {200, 130}}};
  const SpriteSheet sheet = SpriteSheet::cut(pictures, "portal.png", {64, 64});
  EXPECT_EQ(sheet.columns(), 3);
  EXPECT_EQ(sheet.rows(), 2);
  // The row comes first, then the column: column 2 gives x = 2 · 64 = 128 and row 1 gives y = 64.
  EXPECT_EQ(sheet.frame(1, 2), (Sprite{"portal.png", {128, 64, 64, 64}}));

  const SpriteAnimation row = sheet.animation(1, 0.1, Loop::yes);
  ASSERT_EQ(row.frames.size(), 3u);
  EXPECT_EQ(row.frames[0].source, (Rect{0, 64, 64, 64}));
  // Bounds of 0 and 0 still select one frame, not an empty list.
  EXPECT_EQ(sheet.animation(0, 10, Loop::yes, 0, 0).frames,
            (std::vector<Sprite>{sheet.frame(0, 0)}));

  // A picture nobody knows gives no frames rather than a crash.
  const SpriteSheet missing = SpriteSheet::cut(pictures, "nothing.png", {64, 64});
  EXPECT_EQ(missing.columns(), 0);
  EXPECT_TRUE(missing.animation(0, 0.1, Loop::yes).frames.empty());
}

TEST(SpriteAnimationTest, StepsOnGameTimeLoopsOrStopsOnItsLastFrame) {
  const SpriteSheet sheet("zombie.png", {32, 32}, {96, 96});
  struct Case {
    Loop loop;
    double dt;
    int frameAfterEachStep[4];
  };
  // Time left over is carried into the next step. In the second case the totals 0.75, 1.5, 2.25
  // and 3 s reach frames 1, 3, 4 and 6, which wrap round the three frames to 1, 0, 1, 0. These
  // times are exact in binary, so a step that ends right on a frame's boundary already shows the
  // next frame.
  const std::vector<Case> cases = {
      {Loop::yes, 0.25, {0, 1, 1, 2}},  // 0.5 s per frame
      {Loop::yes, 0.75, {1, 0, 1, 0}},  // a long frame can pass several frames
      {Loop::no, 0.75, {1, 2, 2, 2}},   // the last frame stays
  };
  for (const Case& c : cases) {
    SpriteAnimationComponent walker(sheet.animation(2, 0.5, c.loop));
    for (int i = 0; i < 4; ++i) {
      walker.update(c.dt);
      EXPECT_EQ(walker.frameIndex(), c.frameAfterEachStep[i]) << "step " << i;
      EXPECT_EQ(walker.sprite->source.y, 64);
    }
    EXPECT_EQ(walker.finished(), c.loop == Loop::no);
  }
}

TEST(SpriteAnimationTest, SettingTheSameAnimationKeepsItsPlaceAndAnotherStartsFromItsFirstFrame) {
  const SpriteSheet sheet("main_ch.png", {96, 96}, {384, 288});
  const SpriteAnimation front = sheet.animation(0, 0.03, Loop::yes);
  const SpriteAnimation side = sheet.animation(2, 0.03, Loop::yes);
  SpriteAnimationComponent player(front);
  // 0.07 s holds two whole frames of 0.03 s, so the third frame is showing.
  player.advance(0.07);
  EXPECT_EQ(player.frameIndex(), 2);
  player.setAnimation(front);
  EXPECT_EQ(player.frameIndex(), 2);
  player.setAnimation(side);
  EXPECT_EQ(player.frameIndex(), 0);
  // The sprite changes with the animation at once, without waiting for the next update.
  EXPECT_EQ(player.sprite, sheet.frame(2, 0));
}

TEST(TintTest, TintsStackByMultiplyingAndReachTheChildren) {
  Game game;
  game.resize({100, 100});
  game.camera().moveTo({50, 50});
  auto& figure = game.world().add(std::make_unique<SpriteAnimationComponent>(
      SpriteSheet("main_ch.png", {96, 96}, {96, 96}).animation(0, 1, Loop::yes),
      PositionOptions{.size = {10, 10}}));
  figure.add(std::make_unique<CircleComponent>(2, Color{200, 100, 50, 255}));
  game.step(0);

  // Each call renders into a new target, so records of earlier renders do not mix in. The figure
  // is recorded before its child.
  const auto drawnColors = [&] {
    RecordingTarget target;
    game.render(target);
    std::vector<Color> colors;
    for (const DrawRecord& r : target.records()) colors.push_back(r.color);
    return colors;
  };
  EXPECT_EQ(drawnColors(), (std::vector<Color>{colors::white, {200, 100, 50, 255}}));

  figure.addTint({255, 128, 128, 255});
  game.world().addTint({255, 255, 255, 51});
  // The circle gets both tints, channel by channel: green is 100 · 128 / 255, about 50, blue is 50
  // · 128 / 255, about 25, and alpha is 255 · 51 / 255 = 51. No step is needed before a new tint
  // shows.
  EXPECT_EQ(drawnColors(), (std::vector<Color>{{255, 128, 128, 51}, {200, 50, 25, 51}}));

  // The tint added last goes first; the earlier one stays.
  figure.addTint({0, 0, 0, 255});
  figure.removeLastTint();
  EXPECT_EQ(drawnColors(), (std::vector<Color>{{255, 128, 128, 51}, {200, 50, 25, 51}}));
  game.world().removeLastTint();
  figure.removeLastTint();
  EXPECT_EQ(drawnColors(), (std::vector<Color>{colors::white, {200, 100, 50, 255}}));
}

TEST(ParticleBurstTest, ParticlesMoveUnderTheirAccelerationAndTheBurstLeavesAfterItsLifespan) {
  Game game;
  game.resize({100, 100});
  game.camera().moveTo({50, 50});
  auto& burst = game.world().add(std::make_unique<ParticleBurst>(ParticleBurstOptions{
      .count = 3,
      .lifespan = 0.5,
      .generate =
          [](int i) {
            return Particle{.position = {10.0 * i, 0},
                            .velocity = {100, -100},
                            .acceleration = {0, 200},
                            .radius = 2,
                            .color = {244, 67, 54, 255}};
          },
  }));
  // Tells whether the burst is still there, so the test need not touch the reference after the
  // world has let the burst go.
  const ComponentHandle<ParticleBurst> handle(burst);
  game.step(0.25);
  // After 0.25 s: x = x0 + 100·0.25; y = −100·0.25 + 200·0.25²/2.
  const std::vector<Particle> now = burst.particles();
  ASSERT_EQ(now.size(), 3u);
  // Exact comparison works here because these times and products have exact binary values.
  EXPECT_EQ(now[2].position, (Vec2{20 + 25, -25 + 6.25}));
  EXPECT_EQ(now[2].velocity, (Vec2{100, -50}));

  RecordingTarget target;
  game.render(target);
  ASSERT_EQ(target.records().size(), 3u);
  EXPECT_EQ(target.records()[1].kind, DrawRecord::Kind::circle);
  EXPECT_EQ(target.records()[1].center(), (Vec2{10 + 25, -18.75}));
  EXPECT_EQ(target.records()[1].radius(), 2);

  // The burst has now lived 0.375 of its 0.5 s; the next step reaches the lifespan exactly, and
  // that is enough to remove it.
  game.step(0.125);
  EXPECT_TRUE(handle);
  game.step(0.125);
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace qm::engine

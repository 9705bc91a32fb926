#include "tower/particle_emitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace qm::particles {
namespace {

double distance(Vec2 a, Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(DrawStar, TenCornersOuterAndInnerInTurnFromTheRightMiddle) {
  const std::vector<Vec2> corners = drawStar({20, 10});
  ASSERT_EQ(corners.size(), 10u);
  EXPECT_NEAR(corners[0].x, 20, 1e-9);
  EXPECT_NEAR(corners[0].y, 10, 1e-9);
  const Vec2 centre{10, 10};
  for (std::size_t k = 0; k < corners.size(); ++k) {
    SCOPED_TRACE(k);
    // Only the width counts: the star fills a 20 by 20 square whatever the height.
    EXPECT_NEAR(distance(corners[k], centre), k % 2 == 0 ? 10 : 4, 1e-9);
    const double angle = std::atan2(corners[k].y - 10, corners[k].x - 10);
    const double expected = std::remainder(double(k) * std::numbers::pi / 5, 2 * std::numbers::pi);
    EXPECT_NEAR(std::remainder(angle - expected, 2 * std::numbers::pi), 0, 1e-9);
  }
  // y grows downwards, so the second outer corner (72°) lies below the first.
  EXPECT_GT(corners[2].y, corners[0].y);
}

TEST(ParticleEmitter, EmitsTenAtATimeOnlyWhileRunningWithTheirSettings) {
  Random random(3);
  ParticleEmitter emitter;
  for (int i = 0; i < 600; ++i) emitter.step(random);
  EXPECT_TRUE(emitter.particles().empty()) << "nothing before start";

  emitter.start();
  int steps = 0;
  while (emitter.particles().empty() && steps < 1000) {
    emitter.step(random);
    ++steps;
  }
  ASSERT_EQ(emitter.particles().size(), 10u);
  const ParticleSettings& s = emitter.settings();
  for (const Particle& p : emitter.particles()) {
    // One step has passed since the throw: the speed lost a twentieth and gravity pulled once.
    const Vec2 thrown{p.velocity.x / (1 - s.drag), (p.velocity.y - s.gravity) / (1 - s.drag)};
    EXPECT_GE(std::hypot(thrown.x, thrown.y), 5 - 1e-9);
    EXPECT_LE(std::hypot(thrown.x, thrown.y), 20 + 1e-9);
    EXPECT_EQ(p.position, p.velocity) << "thrown from the emitter's origin";
    EXPECT_GE(p.size.x, 20);
    EXPECT_LE(p.size.x, 30);
    EXPECT_GE(p.size.y, 10);
    EXPECT_LE(p.size.y, 15);
    EXPECT_GE(p.colour, 0);
    EXPECT_LT(p.colour, 5);
  }

  // Emissions come about 0.15 × 60 = 9 times a second.
  std::size_t emitted = 10;
  for (int i = 0; i < 600; ++i) {
    const std::size_t before = emitter.particles().size();
    emitter.step(random);
    const std::size_t after = emitter.particles().size();
    if (after > before) emitted += after - before;
  }
  EXPECT_GT(emitted, 10u * 60);
  EXPECT_LT(emitted, 10u * 120);

  // Stopped, the stars in the air fall on until their time is up, and no new ones come.
  emitter.stop();
  const std::size_t flying = emitter.particles().size();
  emitter.step(random);
  EXPECT_LE(emitter.particles().size(), flying);
  for (int i = 0; i < 60 * 4; ++i) emitter.step(random);
  EXPECT_TRUE(emitter.particles().empty());
}

TEST(ParticleEmitter, DragAndGravityLeaveAFallAtGravityOverDrag) {
  ParticleSettings settings;
  settings.emissionFrequency = 1;
  settings.particlesPerEmission = 1;
  ParticleEmitter emitter(settings);
  Random random(5);
  emitter.start();
  emitter.step(random);
  emitter.stop();
  for (int i = 0; i < 150; ++i) emitter.step(random);
  ASSERT_EQ(emitter.particles().size(), 1u);
  const Particle& p = emitter.particles().front();
  EXPECT_NEAR(p.velocity.y, settings.gravity / settings.drag, 0.01);
  EXPECT_NEAR(p.velocity.x, 0, 0.01);
}

TEST(ParticleEmitter, AdvanceRunsWholeStepsAndDoesNotCatchUpALongGap) {
  ParticleSettings settings;
  settings.emissionFrequency = 1;  // one emission a step, so the count tells the steps
  settings.particlesPerEmission = 1;
  ParticleEmitter emitter(settings);
  Random random(1);
  emitter.start();
  emitter.advance(settings.stepSeconds * 0.6, random);
  EXPECT_EQ(emitter.particles().size(), 0u);
  emitter.advance(settings.stepSeconds * 0.6, random);
  EXPECT_EQ(emitter.particles().size(), 1u) << "the part of a step left over is carried";
  emitter.advance(settings.stepSeconds * 7.5, random);
  EXPECT_EQ(emitter.particles().size(), 8u);
  emitter.advance(10, random);
  EXPECT_EQ(emitter.particles().size(), 8u + ParticleEmitter::kMaxSteps);
}

}  // namespace
}  // namespace qm::particles

// How each hazard moves and hurts, on game time and on the wall clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "hazard_fixture.h"
#include "hazards/explosion_component.h"
#include "hazards/ghost_component.h"
#include "hazards/mosquito_component.h"
#include "hazards/mosquito_group_component.h"
#include "hazards/zombie_component.h"

namespace qm::hazards {
namespace {

using engine::Vec2;
using std::chrono::milliseconds;
using std::numbers::pi;

using BehaviourTest = HazardTest;

TEST_F(BehaviourTest, ATouchingZombieBitesAboutEverySixTenthsOfASecondAndStandsWhileBiting) {
  openField(Spawner::none);
  step();
  // A little to the left of the player, still touching him.
  auto& zombie = place(std::make_unique<ZombieComponent>(player().position - Vec2{20, 0}, [] {}));
  step(360);
  // Six seconds: a bite at the first touch and then one every 0.6 s and a frame or two.
  ASSERT_GE(hits.size(), 9u);
  ASSERT_LE(hits.size(), 10u);
  for (std::size_t i = 1; i < hits.size(); ++i) {
    const auto gap = hits[i].at - hits[i - 1].at;
    EXPECT_GE(gap, milliseconds(600)) << i;
    EXPECT_LE(gap, milliseconds(634)) << i;
  }
  for (const auto& hit : hits) EXPECT_NEAR(hit.lost, 0.007, 1e-12);  // 70 % without the Basket
  EXPECT_EQ(sounds().calls, std::vector<std::string>(hits.size(), "zombie.mp3 0.10"));
  EXPECT_TRUE(zombie.isMounted());
}

TEST_F(BehaviourTest, AZombieStandsStillForTheWholeBite) {
  openField(Spawner::none);
  step();
  auto& zombie = place(std::make_unique<ZombieComponent>(player().position - Vec2{30, 0}, [] {}));
  step();  // the bite starts in the first frame of the touch
  ASSERT_TRUE(zombie.isAttacking());
  EXPECT_EQ(zombie.animation()->frames.front().source.y, 64);  // the bite row
  const Vec2 at = zombie.position;
  step(35);
  EXPECT_TRUE(zombie.isAttacking());
  EXPECT_EQ(zombie.position, at);
  step();  // 0.6 s of the wall clock have passed (the next frame bites again)
  EXPECT_FALSE(zombie.isAttacking());
  EXPECT_EQ(zombie.animation()->frames.front().source.y, 32);  // the walking row
}

TEST_F(BehaviourTest, AZombieFacesTheWayItWalksAndKeepsItWhenGoingStraightUpOrDown) {
  openField(Spawner::none);
  step();
  const Vec2 p = player().position;
  struct Row {
    Vec2 from;
    bool facingLeft;
  };
  const std::vector<Row> rows = {
      {p + Vec2{400, 0}, true},   // the player lies to its left
      {p - Vec2{400, 0}, false},  // to its right
      {p - Vec2{0, 400}, false},  // straight below: it keeps facing right
  };
  for (const Row& row : rows) {
    auto& zombie = place(std::make_unique<ZombieComponent>(row.from, [] {}));
    step();
    EXPECT_EQ(zombie.facingLeft(), row.facingLeft);
    EXPECT_EQ(zombie.isFlippedHorizontally(), row.facingLeft);
    EXPECT_NEAR(zombie.velocity().length(), 140 * 0.75, 1e-9);
    zombie.removeFromParent();
  }
}

TEST_F(BehaviourTest, OverlappingZombiesDriftApartByAHundredthOfTheVectorBetweenThem) {
  openField(Spawner::none);
  step();
  // Two zombies side by side, away from the player. Every update each walks, then the collision
  // pass pushes each away from the other by 1 % of the vector between them: the one made first
  // goes first, so the second is pushed from the first's new place.
  const Vec2 far = player().position - Vec2{0, 250};
  auto& a = place(std::make_unique<ZombieComponent>(far, [] {}));
  auto& b = place(std::make_unique<ZombieComponent>(far + Vec2{40, 0}, [] {}));
  step();
  const Vec2 aBefore = a.position, bBefore = b.position;
  // Where the update's walk takes them.
  const Vec2 aWalk = aBefore + a.velocity() * (1.0 / 60);
  const Vec2 bWalk = bBefore + b.velocity() * (1.0 / 60);
  step();
  EXPECT_NEAR(a.position.x, aWalk.x + 0.01 * (aWalk.x - bWalk.x), 1e-9);
  EXPECT_NEAR(b.position.x, bWalk.x + 0.01 * (bWalk.x - aWalk.x - 0.01 * (aWalk.x - bWalk.x)),
              1e-9);
}

TEST_F(BehaviourTest, AGhostInContactForTwoAndAHalfSecondsHitsThreeTimes) {
  openField(Spawner::none);
  step();
  place(std::make_unique<GhostComponent>(Vec2{}, player().position - Vec2{64, 64}, 0.0));
  step(150);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(std::chrono::duration<double>(hits[1].at - hits[0].at).count(), 1, 0.034);
  EXPECT_NEAR(std::chrono::duration<double>(hits[2].at - hits[1].at).count(), 1, 0.034);
  for (const auto& hit : hits) EXPECT_NEAR(hit.lost, 0.007, 1e-12);
}

TEST_F(BehaviourTest, AGhostRisesFallsBackAndLeavesOnlyBelowTheView) {
  openField(Spawner::none);
  step();
  const Vec2 c = game().camPosition();
  // Thrown up from the bottom edge at 0.45 of the view height a second, falling at a quarter.
  auto& ghost = place(std::make_unique<GhostComponent>(Vec2{100, -324}, c + Vec2{-500, 360}, 180));
  engine::ComponentHandle handle(ghost);
  EXPECT_TRUE(ghost.isFlippedHorizontally());  // drifting right, it faces right
  double highest = 1e9;
  int frames = 0;
  while (handle && frames < 1000) {
    highest = std::min(highest, ghost.position.y);
    step();
    ++frames;
  }
  // It turns at 1.8 s, 291.6 above its start, and is gone once 2/3 of the view below the camera.
  EXPECT_NEAR(highest, c.y + 360 - 291.6, 3);
  EXPECT_GT(frames, 2 * 108);
  EXPECT_LT(frames, 2 * 108 + 60);
}

TEST_F(BehaviourTest, AMosquitoStingsOnceEver) {
  openField(Spawner::none);
  step();
  auto& mosquito = place(std::make_unique<MosquitoComponent>(player().position - Vec2{24, 24}));
  step(120);
  EXPECT_EQ(hits.size(), 1u);
  EXPECT_TRUE(mosquito.hasStung());
  // Away and back again: nothing more.
  mosquito.position = player().position + Vec2{500, 0};
  step(10);
  mosquito.position = player().position - Vec2{24, 24};
  step(60);
  EXPECT_EQ(hits.size(), 1u);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].lost, 0.007, 1e-12);
}

TEST_F(BehaviourTest, AMosquitoGroupTurnsToItsHeadingFliesStraightAndBuzzesOnce) {
  struct Row {
    Vec2 velocity;
    double angle;
  };
  const std::vector<Row> rows = {
      {{0, -300}, 0},
      {{0, 300}, 0},
      {{300, 0}, 0},
      {{-300, 0}, 0},
      {{300, -300}, pi / 4},
      {{300, 300}, 3 * pi / 4},
      {{-300, 300}, 5 * pi / 4},
      {{-100, -300}, -std::atan(1.0 / 3)},
  };
  for (const Row& row : rows) {
    EXPECT_NEAR(MosquitoGroupComponent::headingAngle(row.velocity), row.angle, 1e-12);
  }

  openField(Spawner::none);
  step();
  const Vec2 start = game().camPosition() + Vec2{-600, 0};
  auto& group = place(std::make_unique<MosquitoGroupComponent>(start, Vec2{200, 0}));
  const auto mosquitoes = childrenOf<MosquitoComponent>(group);
  EXPECT_TRUE(mosquitoes.size() == 2 || mosquitoes.size() == 3) << mosquitoes.size();
  for (MosquitoComponent* m : mosquitoes) {
    EXPECT_LT(m->position.x, 350 * 0.75);
    EXPECT_LT(m->position.y, 350 * 0.75);
    EXPECT_EQ(m->size, (Vec2{48, 48}));
  }
  EXPECT_EQ(group.size, (Vec2{1000, 1000}));
  step(60);
  // 200 a second before the ratio.
  EXPECT_NEAR(group.position.x, start.x + 150, 1e-6);
  EXPECT_EQ(group.position.y, start.y);
  EXPECT_EQ(sounds().calls, std::vector<std::string>{"mosquito.mp3 0.20"});
}

TEST_F(BehaviourTest, AMosquitoGroupLeavesOnceTwoThirdsOfTheViewFromTheCamera) {
  openField(Spawner::none);
  step();
  const Vec2 c = game().camPosition();
  // Heading left from just inside the limit (2/3 of 1280 is 853.3).
  engine::ComponentHandle group(
      place(std::make_unique<MosquitoGroupComponent>(c + Vec2{-800, 0}, Vec2{-120, 0})));
  int frames = 0;
  while (group && frames < 200) {
    step();
    ++frames;
  }
  // Past the limit after 0.59 s (36 frames); found at the next check, every 20 updates.
  EXPECT_GT(frames, 36);
  EXPECT_LE(frames, 61);
}

class ExplosionTest : public HazardTest {
 protected:
  // An explosion, and the player moved onto its hit circle's centre (its box's top-left corner).
  ExplosionComponent& explosionOnPlayer() {
    auto& e = place(std::make_unique<ExplosionComponent>(player().position));
    player().position = e.toWorld({0, 0});
    return e;
  }
};

TEST_F(ExplosionTest, ItWarnsForTwoSecondsThenHurtsOnceAndIsGoneAt2_55) {
  openField(Spawner::none);
  step();
  auto& explosion = explosionOnPlayer();
  engine::ComponentHandle handle(explosion);
  const double r = explosion.radius();
  EXPECT_GE(r, 50 * 0.75);
  EXPECT_LE(r, 169 * 0.75);
  EXPECT_EQ(explosion.size, (Vec2{4 * r, 4 * r}));
  EXPECT_EQ(explosion.priority(), 50000);
  ASSERT_NE(explosion.warningCircle(), nullptr);
  EXPECT_EQ(explosion.warningCircle()->opacity, 0);
  EXPECT_EQ(explosion.warningCircle()->radius(), r);

  // The test's frames move the wall clock by 16 666 µs, a hair short of 1/60 s, so a delay of
  // n/60 s comes due one frame after n.
  step(109);  // 1.8 s
  EXPECT_NEAR(explosion.warningCircle()->opacity, 0.36, 1e-12);
  EXPECT_EQ(explosion.hitCircle(), nullptr);
  step(10);  // just before 2 s
  EXPECT_TRUE(hits.empty());
  EXPECT_TRUE(sounds().calls.empty());

  step(3);
  EXPECT_EQ(explosion.warningCircle(), nullptr);
  ASSERT_NE(explosion.hitCircle(), nullptr);
  ASSERT_NE(explosion.blast(), nullptr);
  EXPECT_EQ(sounds().calls, std::vector<std::string>{"explosion.mp3 0.05"});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].lost, 0.035, 1e-12);

  step(30);  // 2.53 s: still there, and it has not hurt again
  EXPECT_TRUE(handle);
  EXPECT_EQ(hits.size(), 1u);
  step(3);
  EXPECT_FALSE(handle);
}

// The warning disc shows where the blast hurts: a player whose body reaches a pixel into the disc
// is hit, one whose body ends a pixel outside it is not.
TEST_F(ExplosionTest, ItHurtsExactlyWhereItsWarningDiscLay) {
  const double halfBody = 79 * 0.75 / 2;  // the player's hitbox is 79 wide before the ratio
  for (double reach : {1.0, -1.0}) {
    SCOPED_TRACE(reach > 0 ? "a pixel into the disc" : "a pixel outside it");
    openField(Spawner::none);
    step();
    auto& explosion = place(std::make_unique<ExplosionComponent>(player().position));
    const double r = explosion.radius();
    const double disc = explosion.warningCircle()->radius();
    // Right of the disc's centre, his body's left side `reach` inside its edge.
    player().position = explosion.toWorld({disc + halfBody - reach, 0});
    step(125);  // past the blast
    ASSERT_NE(explosion.hitCircle(), nullptr);
    EXPECT_EQ(disc, r);
    EXPECT_EQ(hits.size(), reach > 0 ? 1u : 0u);
  }
}

TEST_F(ExplosionTest, WhileTheFieldIsPausedItBlastsAndGoesWithoutHurting) {
  openField(Spawner::none);
  step();
  engine::ComponentHandle handle(explosionOnPlayer());
  game().pause();
  step(180);  // three seconds of the wall clock
  EXPECT_FALSE(handle);
  EXPECT_EQ(sounds().calls, std::vector<std::string>{"explosion.mp3 0.05"});
  game().resume();
  step(60);
  EXPECT_TRUE(hits.empty());
}

}  // namespace
}  // namespace qm::hazards

// When and where the hazards come, and how many zombies may be about.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "field/empty_component.h"
#include "hazard_fixture.h"
#include "hazards/explosion_component.h"
#include "hazards/ghost_component.h"
#include "hazards/mosquito_group_component.h"
#include "hazards/zombie_component.h"

namespace qm::hazards {
namespace {

using engine::Vec2;

constexpr double kFrame = 1.0 / 60;

// The spawners in their order.
enum Kind { zombies, ghosts, mosquitoes, explosions };

class SpawnerTest : public HazardTest {
 protected:
  // Steps until spawner `kind` has fired `count` times in all; returns the game time then.
  double stepUntilSpawns(Kind kind, int count) {
    for (int frame = 0; frame < 100000; ++frame) {
      if (spawner().spawners()[kind]->spawns() >= count) return game().elapsed();
      step();
    }
    ADD_FAILURE() << "spawner " << kind << " never fired " << count << " times";
    return 0;
  }
};

TEST_F(SpawnerTest, EachKindFirstComesOneFullPeriodAfterTheFieldStarts) {
  struct Row {
    Difficulty difficulty;
    double zombie, ghost, mosquito;
    double explosionMin, explosionMax;
  };
  const std::vector<Row> rows = {
      {Difficulty::simple, 5, 2, 6, 2.5, 5},
      {Difficulty::real, 2, 1, 3, 1.2, 2.5},
      {Difficulty::tough, 1, 0.5, 1.5, 0.7, 1.2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(toString(row.difficulty));
    const double periods[] = {row.zombie, row.ghost, row.mosquito};
    for (Kind kind : {zombies, ghosts, mosquitoes}) {
      openField(Spawner::real, visit(row.difficulty));
      EXPECT_EQ(spawner().difficulty(), row.difficulty);
      // The spawner fires in the first frame that completes its period.
      EXPECT_NEAR(stepUntilSpawns(kind, 1), periods[kind], kFrame + 1e-9) << kind;
    }
    std::set<double> periodsSeen;
    for (int visitCount = 0; visitCount < 4; ++visitCount) {
      openField(Spawner::real, visit(row.difficulty));
      const double period = spawner().explosionPeriod();
      periodsSeen.insert(period);
      EXPECT_GE(period, row.explosionMin);
      EXPECT_LT(period, row.explosionMax);
      // Drawn once: the explosions come one period apart all visit long.
      const double first = stepUntilSpawns(explosions, 1);
      EXPECT_NEAR(first, period, kFrame + 1e-9);
      const double fourth = stepUntilSpawns(explosions, 4);
      EXPECT_NEAR(fourth - first, 3 * period, kFrame + 1e-9);
    }
    EXPECT_GT(periodsSeen.size(), 1u);
  }
}

TEST_F(SpawnerTest, APauseDelaysTheSpawnsByItsLength) {
  openField(Spawner::real, visit(Difficulty::simple));
  step(60);
  game().pause();
  step(120);  // two seconds of the wall clock, no game time
  EXPECT_EQ(spawner().spawners()[ghosts]->spawns(), 0);
  game().resume();
  int frames = 0;
  while (spawner().spawners()[zombies]->spawns() == 0) {
    step();
    ++frames;
  }
  // Five seconds of game time in all: four more after the pause.
  EXPECT_NEAR(frames, 240, 1);
  EXPECT_NEAR(game().elapsed(), 5, kFrame + 1e-9);
  EXPECT_EQ(spawner().spawners()[ghosts]->spawns(), 2);
}

TEST_F(SpawnerTest, TheSpawnersAreChildrenInTheirOrderAndHazardsJoinTheSpawner) {
  openField(Spawner::real, visit(Difficulty::tough));
  ASSERT_EQ(spawner().spawners().size(), 4u);
  const double periods[] = {1, 0.5, 1.5};
  for (Kind kind : {zombies, ghosts, mosquitoes}) {
    EXPECT_EQ(spawner().spawners()[kind]->timer().period(), periods[kind]);
  }
  auto spawners = childrenOf<engine::SpawnComponent>(spawner());
  EXPECT_EQ(spawners, spawner().spawners());
  step(100);
  EXPECT_EQ(childrenOf<ZombieComponent>(spawner()).size(), 1u);
  EXPECT_GE(childrenOf<GhostComponent>(spawner()).size(), 1u);
  EXPECT_EQ(childrenOf<MosquitoGroupComponent>(spawner()).size(), 1u);
  EXPECT_GE(childrenOf<ExplosionComponent>(spawner()).size(), 1u);
}

TEST_F(SpawnerTest, ZombiesComeWhileTheCountIsAtMostTheCap) {
  struct Row {
    Difficulty difficulty;
    int cap;
  };
  for (const Row& row : std::vector<Row>{
           {Difficulty::simple, 10}, {Difficulty::real, 20}, {Difficulty::tough, 40}}) {
    SCOPED_TRACE(toString(row.difficulty));
    openField(Spawner::real, visit(row.difficulty));
    std::vector<std::unique_ptr<engine::Component>> made;
    for (int tick = 0; tick < row.cap + 3; ++tick) made.push_back(spawner().spawnZombie());
    // Cap + 1 zombies, then nothing.
    for (int tick = 0; tick < row.cap + 3; ++tick) {
      const bool zombie = dynamic_cast<ZombieComponent*>(made[tick].get()) != nullptr;
      EXPECT_EQ(zombie, tick <= row.cap) << "tick " << tick + 1;
      if (!zombie) {
        EXPECT_NE(dynamic_cast<field::EmptyComponent*>(made[tick].get()), nullptr);
      }
    }
    EXPECT_EQ(spawner().zombieCount(), row.cap + 1);
    // One despawns: the next tick makes a zombie again.
    static_cast<ZombieComponent&>(*made[0]).onDespawn();
    EXPECT_EQ(spawner().zombieCount(), row.cap);
    EXPECT_NE(dynamic_cast<ZombieComponent*>(spawner().spawnZombie().get()), nullptr);
    EXPECT_EQ(spawner().zombieCount(), row.cap + 1);
  }
}

TEST_F(SpawnerTest, OnSimpleTheEleventhZombieTickStillMakesAZombieAndTheTwelfthNone) {
  openField(Spawner::real, visit(Difficulty::simple));
  stepUntilSpawns(zombies, 11);
  step();
  EXPECT_EQ(childrenOf<ZombieComponent>(spawner()).size(), 11u);
  stepUntilSpawns(zombies, 13);
  step();
  // The player stands still, so the zombies gather round him and none despawns.
  EXPECT_EQ(childrenOf<ZombieComponent>(spawner()).size(), 11u);
  EXPECT_EQ(spawner().zombieCount(), 11);
  EXPECT_EQ(childrenOf<field::EmptyComponent>(spawner()).size(), 0u);  // gone as they load
}

TEST_F(SpawnerTest, AZombieFarFromTheCameraDespawnsAndLowersTheCount) {
  openField(Spawner::real, visit(Difficulty::simple));
  engine::ComponentHandle zombie(
      static_cast<ZombieComponent&>(spawner().add(spawner().spawnZombie())));
  step();
  ASSERT_EQ(spawner().zombieCount(), 1);
  // The player jumps to the top of the field; the zombie is left far below the view.
  player().position = {1575, 300};
  int frames = 0;
  while (zombie && frames < 100) {
    step();
    ++frames;
  }
  EXPECT_LE(frames, 22);
  EXPECT_EQ(spawner().zombieCount(), 0);
}

TEST_F(SpawnerTest, PlacementsFollowTheCameraAndTheViewSize) {
  openField(Spawner::real);
  game().resize({1000, 800});  // the next spawns use the new size
  step();
  const Vec2 c = game().camPosition();
  const double w = 1000, h = 800;
  auto onAnEdgeBeyondTheView = [&](Vec2 p) {
    const Vec2 d = p - c;
    const bool side = std::abs(std::abs(d.x) - (w / 2 + 100)) < 1e-9 && std::abs(d.y) <= h / 2;
    const bool topOrBottom =
        std::abs(std::abs(d.y) - (h / 2 + 100)) < 1e-9 && std::abs(d.x) <= w / 2;
    return side || topOrBottom;
  };
  std::set<std::pair<int, int>> edges;
  for (int i = 0; i < 200; ++i) {
    const Vec2 z = spawner().zombiePosition();
    EXPECT_TRUE(onAnEdgeBeyondTheView(z)) << z.x - c.x << ", " << z.y - c.y;
    edges.insert(
        {(z.x - c.x > w / 2) - (z.x - c.x < -w / 2), (z.y - c.y > h / 2) - (z.y - c.y < -h / 2)});

    const MosquitoStart m = spawner().mosquitoDimension();
    EXPECT_TRUE(onAnEdgeBeyondTheView(m.position));
    const Vec2 back = c - m.position;
    EXPECT_NEAR(m.velocity.length(), back.length(), 1e-6);
    const double turn =
        std::acos(std::clamp(m.velocity.dot(back) / (back.length() * back.length()), -1.0, 1.0));
    EXPECT_LE(turn, 10 * std::numbers::pi / 180 + 1e-9);

    const GhostStart g = spawner().ghostDimension();
    EXPECT_EQ(g.position.y, c.y + h / 2);
    EXPECT_LE(std::abs(g.position.x - c.x), w / 2);
    // Drifting the way it lies off centre, and up at 0.45 to 0.7 of the view height a second.
    EXPECT_NEAR(g.velocity.x, (g.position.x - c.x) / w * 500 * 0.75, 1e-9);
    EXPECT_GE(-g.velocity.y, 0.45 * h - 1e-9);
    EXPECT_LE(-g.velocity.y, 0.7 * h);
    EXPECT_EQ(g.fallAcceleration, h / 4);

    const Vec2 e = spawner().explodeDimension();
    EXPECT_LE(std::abs(e.x - c.x), 0.4 * w);
    EXPECT_LE(std::abs(e.y - c.y), 0.4 * h);
  }
  EXPECT_EQ(edges, (std::set<std::pair<int, int>>{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}));
}

}  // namespace
}  // namespace qm::hazards

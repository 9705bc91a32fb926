// The field as the game plays it, every piece real, on the hardest difficulty.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "field/dead_listener.h"
#include "field/field_pictures.h"
#include "field/indicator_manager.h"
#include "field/portal_component.h"
#include "hazard_fixture.h"
#include "hazards/explosion_component.h"
#include "hazards/ghost_component.h"
#include "hazards/hazard_pieces.h"
#include "hazards/mosquito_group_component.h"
#include "hazards/zombie_component.h"
#include "platform/engine/recording_target.h"

namespace qm::hazards {
namespace {

using engine::KeyCode;

TEST_F(HazardTest, EveryPictureOfTheFieldIsAskedForWhileItLoadsNotWhenItsPieceFirstShows) {
  open(kView, visit(Difficulty::tough), completeFieldPieces());
  std::set<std::string> all;
  for (const char* name : {"tile", "main_ch", "portal", "arrow", "block", "wood", "bag", "bottle",
                           "can", "zombie", "mosquito", "explosion", "ghost"}) {
    all.insert("assets/images/" + std::string(name) + ".png");
  }
  EXPECT_EQ(picturesAsked(), all);
}

TEST_F(HazardTest, EveryPoseOfTheWorkerZombiesAndGhostsIsPreparedBeforeTheFieldFirstShows) {
  field::GameState first = visit(Difficulty::tough);
  first.health = 1000;
  open(kView, first, completeFieldPieces());
  engine::RecordingTarget target;
  game().render(target);
  struct Pose {
    std::string picture;
    double x, y;
    engine::Flip flip;
    auto operator<=>(const Pose&) const = default;
  };
  std::map<Pose, engine::Vec2> prepared;
  std::set<std::string> pictures;
  for (const engine::DrawRecord& r : target.prepared()) {
    prepared[{r.picture, r.source.x, r.source.y, r.placement.flip}] = r.placement.size;
    pictures.insert(r.picture);
  }
  for (const char* name : {"main_ch", "zombie", "ghost"}) {
    EXPECT_TRUE(pictures.contains(field::fieldImage(std::string(name) + ".png"))) << name;
  }
  // Forty seconds round a square: every frame of those pictures that is drawn was prepared, at
  // its size to within the pixel its edges may round to.
  const KeyCode walk[] = {KeyCode::arrowRight, KeyCode::arrowDown, KeyCode::arrowLeft,
                          KeyCode::arrowUp};
  std::set<std::string> drawn;
  for (int frame = 0; frame < 2400; ++frame) {
    if (frame % 120 == 0) {
      game().releaseAllKeys();
      press(walk[frame / 120 % 4]);
    }
    step();
    target.clear();
    game().render(target);
    for (const engine::DrawRecord& r : target.records()) {
      if (r.kind != engine::DrawRecord::Kind::sprite || !pictures.contains(r.picture)) continue;
      drawn.insert(r.picture);
      const auto it = prepared.find({r.picture, r.source.x, r.source.y, r.placement.flip});
      ASSERT_NE(it, prepared.end()) << r.picture << " frame at " << r.source.x << ", " << r.source.y
                                    << " drawn unprepared at frame " << frame;
      EXPECT_NEAR(it->second.x, r.placement.size.x, 1) << r.picture;
      EXPECT_NEAR(it->second.y, r.placement.size.y, 1) << r.picture;
    }
  }
  EXPECT_TRUE(drawn.contains(field::fieldImage("zombie.png")));
}

TEST_F(HazardTest, AToughFieldKeepsItsZombieCountTrueForAMinuteOfWalking) {
  field::GameState first = visit(Difficulty::tough);
  first.health = 1000;  // so the dead check does not stop the field
  open(kView, first, completeFieldPieces());
  ASSERT_NE(game().indicators(), nullptr);
  ASSERT_NE(game().provider()->findChild<field::DeadListener>(), nullptr);
  ASSERT_NE(game().provider()->findChild<field::PortalComponent>(), nullptr);
  const KeyCode walk[] = {KeyCode::arrowRight, KeyCode::arrowDown, KeyCode::arrowLeft,
                          KeyCode::arrowUp};
  std::size_t most = 0;
  int despawns = 0;
  int lastCount = 0;
  // A walk of legs of `legFrames` each, checking after every frame that the spawner's count is
  // the number of zombies alive.
  auto walkFor = [&](int frames, int legFrames) {
    for (int frame = 0; frame < frames; ++frame) {
      if (frame % legFrames == 0) {
        game().releaseAllKeys();
        press(walk[frame / legFrames % 4]);
      }
      step();
      const std::size_t zombies = childrenOf<ZombieComponent>(spawner()).size();
      ASSERT_EQ(static_cast<std::size_t>(spawner().zombieCount()), zombies) << "frame " << frame;
      ASSERT_LE(zombies, 41u);
      most = std::max(most, zombies);
      if (spawner().zombieCount() < lastCount) ++despawns;
      lastCount = spawner().zombieCount();
    }
  };
  // A minute round a small square, two seconds a side: the zombies keep up and gather to the
  // cap plus one.
  walkFor(3600, 120);
  EXPECT_EQ(most, 41u);
  // Half a minute of long legs: the zombies fall behind, despawn, and new ones come.
  walkFor(1800, 480);
  EXPECT_GT(despawns, 0);
  EXPECT_LT(state().health, 1000);
  EXPECT_FALSE(game().paused());
}

// What a visit came to: every hazard the spawner sent, where it started; every loss of health
// with the game time it came at; and where the player and the hazards are at the end.
struct VisitRecord {
  std::vector<std::string> spawns;
  std::vector<std::string> hits;
  std::vector<std::string> places;
};

std::string describe(const char* what, engine::Vec2 v, double extra = 0) {
  char text[96];
  std::snprintf(text, sizeof text, "%s (%.6f, %.6f) %.6f", what, v.x, v.y, extra);
  return text;
}

// Where a hazard started, or nothing for what the spawner sends that is not one.
std::optional<std::string> spawnOf(const engine::Component& c) {
  if (auto* z = dynamic_cast<const ZombieComponent*>(&c))
    return describe("zombie", z->spawnPosition);
  if (auto* g = dynamic_cast<const GhostComponent*>(&c)) {
    return describe("ghost", g->startPosition, g->fallAcceleration);
  }
  if (auto* m = dynamic_cast<const MosquitoGroupComponent*>(&c)) {
    return describe("mosquitoes", m->startPosition, m->velocity.x);
  }
  if (auto* e = dynamic_cast<const ExplosionComponent*>(&c)) {
    return describe("explosion", e->centre, e->radius());
  }
  return std::nullopt;
}

class RefreshRateTest : public HazardTest {
 protected:
  enum class WallClock { held, running };

  // One frame of a window at `hz`, as the window runs it: the wall clock moves on by the frame
  // (its timers and queued events run) unless it is held, then the world is advanced by the
  // frame's time. The frames' times are those of a clock read in microseconds, as the window's.
  void frameAt(int hz, WallClock wallClock = WallClock::running) {
    ++frames_;
    const auto next = std::chrono::microseconds(frames_ * 1'000'000LL / hz);
    const auto dt = next - shown_;
    shown_ = next;
    if (wallClock == WallClock::running) {
      wait(dt);
    } else {
      settle();
    }
    game().advance(std::chrono::duration<double>(dt).count());
  }
  void startFrames() {
    frames_ = 0;
    shown_ = {};
  }

  // 20 s of a visit on `tough` from the same seed, its player walking a square (an arrow for
  // every 2 s), at `hz`.
  //
  // The wall clock is held: the delays that follow it (a bite, a ghost's cool-down, an
  // explosion's life) end between frames, so the display's frames decide at which step the world
  // sees them end, a step apart at most; held, they never end, and what is compared is all that
  // the rules count in steps of game time. The wall-clock delays are checked at each rate below.
  //
  // `assist`, when given, is set on the visit as the field screen sets the player's: the world's
  // speed and the damage taken.
  struct Assist {
    int gameSpeed = 100;
    int damageTaken = 100;
  };
  VisitRecord playAt(int hz, std::optional<Assist> assist = std::nullopt) {
    random_ = Random(20260322);
    openField(Spawner::real, visit(Difficulty::tough));
    if (assist) {
      game().setSpeed(assist->gameSpeed / 100.0);
      bloc().setAssist(assist->gameSpeed < 100 || assist->damageTaken < 100, assist->damageTaken);
    }
    startFrames();
    VisitRecord record;
    double health = state().health;
    Subscription hurt = bloc().listen([&](const field::GameState& s) {
      if (s.health < health) {
        char text[64];
        std::snprintf(text, sizeof text, "%.6f at %.6f s", health - s.health, game().elapsed());
        record.hits.push_back(text);
      }
      health = s.health;
    });
    const KeyCode walk[] = {KeyCode::arrowRight, KeyCode::arrowDown, KeyCode::arrowLeft,
                            KeyCode::arrowUp};
    std::vector<engine::ComponentHandle<engine::Component>> seen;
    for (int frame = 0; frame < 20 * hz; ++frame) {
      if (frame % (2 * hz) == 0) {
        game().releaseAllKeys();
        press(walk[frame / (2 * hz) % 4]);
      }
      frameAt(hz, WallClock::held);
      for (const auto& child : spawner().children()) {
        const bool known = std::any_of(seen.begin(), seen.end(),
                                       [&](const auto& h) { return h.get() == child.get(); });
        if (known) continue;
        seen.emplace_back(*child);
        if (auto spawn = spawnOf(*child)) record.spawns.push_back(*spawn);
      }
    }
    EXPECT_NEAR(game().elapsed(), 20 * (assist ? assist->gameSpeed / 100.0 : 1), 1e-9);
    record.places.push_back(describe("player", player().position));
    for (const auto& child : spawner().children()) {
      if (auto* hazard = dynamic_cast<const engine::PositionComponent*>(child.get())) {
        record.places.push_back(describe("hazard", hazard->position));
      }
    }
    // Spawns seen in one frame and hazards side by side are compared whatever their order.
    std::sort(record.spawns.begin(), record.spawns.end());
    std::sort(record.places.begin(), record.places.end());
    return record;
  }

 private:
  long long frames_ = 0;
  std::chrono::microseconds shown_{0};
};

// A display of 30, 60 or 144 Hz plays the same visit: the world moves in steps of 1/60 s of game
// time, so the spawners, the zombies' re-aiming, the hazards' tests of whether they strayed and
// the arrows' checks come at the same game times at every rate, and so do the hits.
TEST_F(RefreshRateTest, TheSameSeededVisitPlaysTheSameAt30_60And144Hz) {
  const VisitRecord at60 = playAt(60);
  EXPECT_GT(at60.spawns.size(), 40u);
  EXPECT_GT(at60.hits.size(), 5u);
  for (int hz : {30, 144}) {
    SCOPED_TRACE(std::to_string(hz) + " Hz");
    const VisitRecord other = playAt(hz);
    EXPECT_EQ(other.spawns, at60.spawns);
    EXPECT_EQ(other.hits, at60.hits);
    EXPECT_EQ(other.places, at60.places);
  }
}

// The delays that follow the wall clock keep to it at every rate, seen a frame and a step late at
// most: a zombie on the player bites every 0.6 s, and an explosion blasts at 2 s, hurting once, and
// is gone at 2.55 s.
TEST_F(RefreshRateTest, WallClockDelaysKeepToTheWallClockAtEveryRate) {
  for (int hz : {30, 60, 144}) {
    SCOPED_TRACE(std::to_string(hz) + " Hz");
    const auto frame = std::chrono::microseconds(1'000'000 / hz + 1);
    const auto late = frame + std::chrono::microseconds(1'000'000 / 60 + 1);
    openField(Spawner::none);
    startFrames();
    Duration start = now();
    place(std::make_unique<ZombieComponent>(player().position - engine::Vec2{20, 0}, [] {}));
    while (now() - start < std::chrono::seconds(4)) frameAt(hz);
    ASSERT_GE(hits.size(), 6u);
    for (std::size_t i = 1; i < hits.size(); ++i) {
      const auto gap = hits[i].at - hits[i - 1].at;
      EXPECT_GE(gap, std::chrono::milliseconds(600)) << i;
      EXPECT_LE(gap, std::chrono::milliseconds(600) + late) << i;
    }

    openField(Spawner::none);
    startFrames();
    start = now();
    auto& explosion = place(std::make_unique<ExplosionComponent>(player().position));
    engine::ComponentHandle<engine::Component> handle(explosion);
    player().position = explosion.toWorld({0, 0});
    // Up to the last frame before 2 s: a warning only.
    while (now() - start + frame < std::chrono::milliseconds(2000)) frameAt(hz);
    EXPECT_TRUE(hits.empty());
    while (now() - start < std::chrono::milliseconds(2000) + late) frameAt(hz);
    EXPECT_EQ(hits.size(), 1u);
    while (now() - start < std::chrono::milliseconds(2550)) frameAt(hz);
    EXPECT_FALSE(handle);
  }
}

// The assist set at its full values (off) plays the seeded visit exactly as the game without it;
// the damage taken scales every hit and changes nothing else; a slower game runs fewer steps in
// the same frames.
TEST_F(RefreshRateTest, AssistOffPlaysTheSeededVisitExactlyAndDamageTakenOnlyScalesTheHits) {
  const VisitRecord made = playAt(60);
  const VisitRecord off = playAt(60, Assist{});
  EXPECT_EQ(off.spawns, made.spawns);
  EXPECT_EQ(off.hits, made.hits);
  EXPECT_EQ(off.places, made.places);
  EXPECT_FALSE(bloc().assisted());

  const VisitRecord halved = playAt(60, Assist{.damageTaken = 50});
  EXPECT_TRUE(bloc().assisted());
  EXPECT_EQ(halved.spawns, made.spawns);
  EXPECT_EQ(halved.places, made.places);
  ASSERT_EQ(halved.hits.size(), made.hits.size());
  for (std::size_t i = 0; i < made.hits.size(); ++i) {
    double full = 0, half = 0, at = 0, halfAt = 0;
    ASSERT_EQ(std::sscanf(made.hits[i].c_str(), "%lf at %lf", &full, &at), 2);
    ASSERT_EQ(std::sscanf(halved.hits[i].c_str(), "%lf at %lf", &half, &halfAt), 2);
    EXPECT_NEAR(half, full / 2, 1e-6) << i;
    EXPECT_EQ(halfAt, at) << i;
  }

  const VisitRecord slower = playAt(60, Assist{.gameSpeed = 60});  // 12 s of game time
  EXPECT_LT(slower.spawns.size(), made.spawns.size());
}

}  // namespace
}  // namespace qm::hazards

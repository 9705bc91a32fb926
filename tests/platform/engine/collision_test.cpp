/*
 * Checks collision detection in three layers: the sweep that finds overlapping bounding boxes, the
 * exact tests between turned shapes, and the contact calls a stepped game makes to the owners of
 * hitboxes. The sweep and the contacts are each compared with a plain all-pairs search over random
 * scenes, while the shape tests use hand-computed distances. Contact tests share a fixture whose
 * bodies write their calls into one log, so the order of calls is checked as well as their number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/circle_hitbox.h"
#include "platform/engine/collision_detection.h"
#include "platform/engine/collision_shapes.h"
#include "platform/engine/game.h"
#include "platform/engine/rectangle_hitbox.h"

namespace qm::engine {
namespace {

constexpr double pi = std::numbers::pi;
using Pairs = std::set<std::pair<std::size_t, std::size_t>>;

TEST(SweepAndPruneTest, FindsTheSamePairsAsComparingEveryPair) {
  struct Case {
    int boxes;
    double world;    // boxes lie in [0, world)²
    double maxSide;  // sides in [0, maxSide], rounded to whole pixels so edges often touch
  };
  // The sizes run from no boxes and a single box, where no pair can exist, to 200 boxes crowded
  // into a small world where many overlap at once.
  const std::vector<Case> cases = {{0, 10, 1},    {1, 10, 5},      {2, 4, 4},
                                   {60, 100, 20}, {300, 1000, 60}, {200, 50, 10}};
  // A fixed seed gives the same boxes on each run with the same library, so a failure can be
  // repeated.
  std::mt19937 random(1234);
  for (const Case& c : cases) {
    std::uniform_real_distribution<double> at(0, c.world), side(0, c.maxSide);
    std::vector<Rect> boxes;
    for (int i = 0; i < c.boxes; ++i) {
      boxes.push_back({std::round(at(random)), std::round(at(random)), std::round(side(random)),
                       std::round(side(random))});
    }
    Pairs expected;
    // Pairs are stored with the smaller index first, so the sweep must report them that way round
    // too for the sets to match.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        if (boxes[i].overlaps(boxes[j])) expected.emplace(i, j);
      }
    }
    const auto found = CollisionDetection::sweepAndPrune(boxes);
    // A set drops repeats, so comparing its size with the list's shows a pair reported twice,
    // which comparing the sets alone would hide.
    const Pairs foundSet(found.begin(), found.end());
    EXPECT_EQ(found.size(), foundSet.size()) << c.boxes << " boxes: a pair came twice";
    EXPECT_EQ(foundSet, expected) << c.boxes << " boxes";
  }
}

// A square of half-side 10 centred at `center`, turned by `angle`.
OrientedBox square(Vec2 center, double angle) {
  // The right-hand map applies first: it shifts the 20 by 20 box from (0, 0)–(20, 20) to (-10,
  // -10)–(10, 10), so the turn is about the square's middle and not its corner.
  return OrientedBox::fromMap(
      Affine::make(center, {1, 1}, angle) * Affine::make({-10, -10}, {1, 1}, 0), {20, 20});
}

TEST(NarrowPhaseTest, TurnedRectangleAgainstCircle) {
  struct Case {
    const char* name;
    double angle;
    Circle circle;
    bool overlaps;
  };
  // Turned by 45°, the corner reaches 10√2 ≈ 14.14 along the x axis. A circle at 15 with radius 1
  // begins at 14 and overlaps; at 15.5 it begins at 14.5 and misses. Along the diagonal the
  // slanted edge lies at 10: (8, 8) is 11.31 out, a gap of 1.31 against radius 0.5, while (7.5,
  // 7.5) is 10.61 out, a gap of 0.61 against radius 0.7. Exact touching counts as overlap.
  const std::vector<Case> cases = {
      {"upright square: circle right of its edge", 0, {{15, 0}, 1}, false},
      {"turned 45°: its corner now reaches the circle", pi / 4, {{15, 0}, 1}, true},
      {"turned 45°: circle just beyond the corner", pi / 4, {{15.5, 0}, 1}, false},
      {"turned 45°: circle off the cut-away corner region", pi / 4, {{8, 8}, 0.5}, false},
      {"upright square: the same circle lies inside", 0, {{8, 8}, 0.5}, true},
      {"turned 45°: circle crossing the slanted edge", pi / 4, {{7.5, 7.5}, 0.7}, true},
      {"circle wholly inside", pi / 3, {{1, 1}, 2}, true},
      {"circle wholly around it", pi / 3, {{0, 0}, 50}, true},
      {"touching the edge exactly", 0, {{12, 0}, 2}, true},
  };
  for (const Case& c : cases) {
    const OrientedBox box = square({0, 0}, c.angle);
    EXPECT_EQ(overlaps(box, c.circle), c.overlaps) << c.name;
    // Wrapped as general shapes and given in the other order, the pair must get the same answer.
    EXPECT_EQ(overlaps(HitShape{c.circle}, HitShape{box}), c.overlaps) << c.name << " (swapped)";
  }
}

TEST(NarrowPhaseTest, TurnedRectanglesSeparateOnTheirOwnAxes) {
  // The bounding boxes overlap in both cases; only the turned square's slanted edge decides.
  EXPECT_FALSE(overlaps(square({0, 0}, 0), square({24, 24}, pi / 4)));
  // On the diagonal the upright square's corner reaches 14.14. The turned square's near edge is at
  // 24.04 - 10 = 14.04 here, so they just overlap; centred at (24, 24) it is at 23.94 and leaves a
  // gap.
  EXPECT_TRUE(overlaps(square({0, 0}, 0), square({17, 17}, pi / 4)));
  // The turned square's bounding box starts at 24 - 14.14 = 9.86, short of the upright edge at 10,
  // so a bounds test alone would report a hit.
  EXPECT_TRUE(square({0, 0}, 0).bounds().overlaps(square({24, 24}, pi / 4).bounds()));
}

// An owner of hitboxes that logs its contact calls.
class Body : public PositionComponent, public CollisionCallbacks {
 public:
  Body(std::string name, std::vector<std::string>& log, const PositionOptions& options)
      : PositionComponent(options), name_(std::move(name)), log_(log) {}
  void onCollisionStart(PositionComponent& other) override { note("start", other); }
  void onCollision(PositionComponent& other) override { note("touch", other); }
  void onCollisionEnd(PositionComponent& other) override { note("end", other); }
  const std::string& name() const { return name_; }

 private:
  void note(const char* what, PositionComponent& other) {
    // The cast is unchecked: every owner that can touch a Body in these tests must itself be a
    // Body.
    log_.push_back(name_ + " " + what + " " + static_cast<Body&>(other).name_);
  }
  std::string name_;
  std::vector<std::string>& log_;
};

struct ContactTest : ::testing::Test {
  ContactTest() { game.resize({800, 600}); }
  Body& body(const std::string& name, Vec2 at, HitboxKind kind) {
    Body& b = game.world().add(
        std::make_unique<Body>(name, log, PositionOptions{.position = at, .size = {10, 10}}));
    // No size is given, and the tests count on the hitbox covering its 10 by 10 owner.
    b.add(std::make_unique<RectangleHitbox>(RectangleHitboxOptions{.kind = kind}));
    return b;
  }
  Game game;
  std::vector<std::string> log;
};

TEST_F(ContactTest, StartAndEndOnceWithAContactCallOnEveryFrameBetween) {
  Body& zombie = body("zombie", {0, 0}, HitboxKind::active);
  body("player", {100, 0}, HitboxKind::passive);
  game.step(0.1);
  EXPECT_TRUE(log.empty());

  // The zombie now spans 95 to 105 and the player 100 to 110. The first of the two steps logs
  // start and touch, the second touch alone; after the move back, the first step logs end and the
  // last logs nothing.
  zombie.position = {95, 0};
  game.step(0.1);
  game.step(0.1);
  zombie.position = {0, 0};
  game.step(0.1);
  game.step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"zombie start player", "player start zombie",
                                           "zombie touch player", "player touch zombie",
                                           "zombie touch player", "player touch zombie",
                                           "zombie end player", "player end zombie"}));
}

TEST_F(ContactTest, PausedGameMakesNoContactCalls) {
  body("zombie", {0, 0}, HitboxKind::active);
  body("player", {5, 5}, HitboxKind::passive);
  game.pause();
  game.step(0.1);
  EXPECT_TRUE(log.empty());
  game.resume();
  game.step(0.1);
  // Start and touch for each of the two owners: the overlap during the pause was not recorded, so
  // it still begins with a start.
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(ContactTest, PassiveHitboxesNeverMeetAndOneOwnersHitboxesMakeOneContact) {
  body("pickup", {0, 0}, HitboxKind::passive);
  body("player", {5, 0}, HitboxKind::passive);
  game.step(0.1);
  EXPECT_TRUE(log.empty());

  // A block of several cells touching the player with all of them is still one contact.
  Body& block = body("block", {0, 0}, HitboxKind::active);
  // Both of the block's rectangles overlap both other owners, so counting contacts by hitbox
  // instead of by owner would double the calls.
  block.add(std::make_unique<RectangleHitbox>(
      RectangleHitboxOptions{.position = {5, 0}, .size = Vec2{10, 10}}));
  game.step(0.1);
  // Dropping the first frame's start calls leaves just one frame of touch calls to compare.
  log.clear();
  game.step(0.1);
  // Calls come in the order the owners were made.
  EXPECT_EQ(log, (std::vector<std::string>{"pickup touch block", "block touch pickup",
                                           "player touch block", "block touch player"}));
}

TEST_F(ContactTest, AnOwnerThatLeavesEndsItsContactsForTheOther) {
  Body& trash = body("trash", {0, 0}, HitboxKind::active);
  body("player", {5, 0}, HitboxKind::passive);
  game.step(0.1);
  log.clear();
  trash.removeFromParent();
  game.step(0.1);
  // Marked, it takes no part in the pass; when it leaves, the player hears the end.
  EXPECT_EQ(log, (std::vector<std::string>{"player end trash"}));
  EXPECT_EQ(game.collisions().contactCount(), 0u);
}

TEST_F(ContactTest, ContactsMatchEveryPairTestedExactly) {
  // Random owners with one turned rectangle or one circle each, active or passive; the contacts
  // the game reports must be exactly the pairs an all-pairs exact test finds.
  std::mt19937 random(99);
  std::uniform_real_distribution<double> at(0, 400), side(4, 40), turn(-pi, pi), coin(0, 1);
  std::vector<Body*> bodies;
  std::vector<Hitbox*> hitboxes;
  for (int i = 0; i < 120; ++i) {
    Body& b = game.world().add(std::make_unique<Body>(
        std::to_string(i), log,
        PositionOptions{.position = {at(random), at(random)},
                        .size = {side(random), side(random)},
                        .anchor = Anchor::center(),
                        .angle = turn(random),
                        .flip = coin(random) < 0.5 ? Flip::none : Flip::horizontal}));
    const HitboxKind kind = coin(random) < 0.5 ? HitboxKind::active : HitboxKind::passive;
    if (coin(random) < 0.5) {
      // Each hitbox is stored at the same index as its body, which lets the expected lines below
      // take names from bodies[i].
      hitboxes.push_back(
          &b.add(std::make_unique<RectangleHitbox>(RectangleHitboxOptions{.kind = kind})));
    } else {
      // The circle is placed at a fixed point inside its owner's own coordinates, so the owner's
      // turn and flip affect where it lands in the world.
      hitboxes.push_back(&b.add(std::make_unique<CircleHitbox>(
          CircleHitboxOptions{.center = {3, 3}, .radius = side(random) / 2, .kind = kind})));
    }
    bodies.push_back(&b);
  }
  game.step(0.1);

  std::set<std::string> expected;
  for (std::size_t i = 0; i < hitboxes.size(); ++i) {
    // Both orders of a pair are visited because each owner hears its own start, giving two lines
    // for one contact.
    for (std::size_t j = 0; j < hitboxes.size(); ++j) {
      if (i == j) continue;
      if (hitboxes[i]->kind() == HitboxKind::passive && hitboxes[j]->kind() == HitboxKind::passive)
        continue;
      if (overlaps(hitboxes[i]->worldShape(), hitboxes[j]->worldShape())) {
        expected.insert(bodies[i]->name() + " start " + bodies[j]->name());
      }
    }
  }
  // The same step also logs touch calls, so only the start lines are kept for the comparison.
  std::set<std::string> started;
  for (const std::string& line : log) {
    if (line.find(" start ") != std::string::npos) started.insert(line);
  }
  EXPECT_GT(expected.size(), 20u);  // the scene is crowded enough to mean something
  EXPECT_EQ(started, expected);
}

}  // namespace
}  // namespace qm::engine

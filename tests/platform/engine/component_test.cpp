/*
 * Checks when components load, mount, update, leave and draw as a game steps its tree. Probes
 * write each lifecycle call into a shared log, and an action hooked into their update changes the
 * tree in the middle of a frame; the log then shows whether the change waited for the frame's end.
 * Drawing order is read from recorded draw calls instead, and the last tests check that forbidden
 * changes during a walk stop the program.
 */
#include "platform/engine/component.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game.h"
#include "platform/engine/recording_target.h"
#include "platform/engine/rectangle_component.h"

namespace qm::engine {
namespace {

using Log = std::vector<std::string>;

// Writes every lifecycle call into a shared log, and runs an optional action in its update.
class Probe : public Component {
 public:
  Probe(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  std::function<void(Probe&)> onUpdate;

  void onLoad() override { log_.push_back(name_ + " load"); }
  void onMount() override { log_.push_back(name_ + " mount"); }
  void update(double) override {
    log_.push_back(name_ + " update");
    // The action runs after the update is logged, so whatever it causes appears later in the log.
    if (onUpdate) onUpdate(*this);
  }
  void onRemove() override { log_.push_back(name_ + " remove"); }

 private:
  std::string name_;
  Log& log_;
};

struct ComponentTest : ::testing::Test {
  ComponentTest() { game.resize({800, 600}); }
  Probe& probe(Component& parent, const std::string& name) {
    return parent.add(std::make_unique<Probe>(name, log));
  }

  Game game;
  Log log;
};

TEST_F(ComponentTest, LoadsOnceMountsEachTimeItJoinsThenUpdates) {
  Probe& a = probe(game.world(), "a");
  // Adding a component only queues its loading, which happens in the next step.
  EXPECT_FALSE(a.isLoaded());
  game.step(0.1);
  EXPECT_EQ(log, (Log{"a load", "a mount", "a update"}));

  // Taken out and put back: told of leaving and of joining again, but loaded only once.
  log.clear();
  // Taking a component out acts at once, without a step, and hands over ownership, so the
  // reference a stays valid while taken holds it.
  std::unique_ptr<Component> taken = game.world().take(a);
  EXPECT_FALSE(a.isMounted());
  game.world().add(std::move(taken));
  game.step(0.1);
  EXPECT_EQ(log, (Log{"a remove", "a mount", "a update"}));
}

TEST_F(ComponentTest, ChildAddedDuringUpdateJoinsAtTheEndOfTheFrameAndUpdatesFromTheNext) {
  Probe& parent = probe(game.world(), "parent");
  parent.onUpdate = [&](Probe& self) {
    probe(self, "child");
    // Clearing the action makes it run once; otherwise the second step would add another child.
    self.onUpdate = nullptr;
  };
  game.step(0.1);
  EXPECT_EQ(log,
            (Log{"parent load", "parent mount", "parent update", "child load", "child mount"}));
  ASSERT_EQ(parent.children().size(), 1u);
  EXPECT_TRUE(parent.children()[0]->isMounted());

  log.clear();
  game.step(0.1);
  // A parent updates before its children.
  EXPECT_EQ(log, (Log{"parent update", "child update"}));
}

TEST_F(ComponentTest, RemovalMarksThenLeavesAtTheEndOfTheFrameWithItsChildren) {
  Probe& first = probe(game.world(), "first");
  Probe& doomed = probe(game.world(), "doomed");
  probe(doomed, "inner");
  Probe& last = probe(game.world(), "last");
  game.step(0.1);
  // The component is destroyed during the next step, leaving the plain reference dangling; the
  // handle can still be asked and then gives null.
  const ComponentHandle<Probe> doomedHandle(doomed);

  log.clear();
  std::size_t childrenSeenDuringFrame = 0;
  // The first probe updates before the doomed one, so the mark is set before the doomed probe's
  // turn comes in the same frame.
  first.onUpdate = [&](Probe&) { doomed.removeFromParent(); };
  last.onUpdate = [&](Probe&) { childrenSeenDuringFrame = game.world().children().size(); };
  game.step(0.1);

  // Marked, it stays in the list for the rest of the frame but no longer updates; at the end of
  // the frame its child hears onRemove before it does, and both are destroyed.
  EXPECT_EQ(childrenSeenDuringFrame, 3u);
  EXPECT_EQ(log, (Log{"first update", "last update", "inner remove", "doomed remove"}));
  EXPECT_EQ(doomedHandle.get(), nullptr);
  EXPECT_EQ(game.world().children().size(), 2u);
}

TEST_F(ComponentTest, ChildAddedAndRemovedInOneFrameNeverJoins) {
  Probe& parent = probe(game.world(), "parent");
  game.step(0.1);
  log.clear();
  parent.onUpdate = [&](Probe& self) {
    // The child is marked before the end of the frame, when it would have joined, so it logs
    // neither load, mount nor remove.
    probe(self, "fleeting").removeFromParent();
    self.onUpdate = nullptr;
  };
  game.step(0.1);
  EXPECT_EQ(log, (Log{"parent update"}));
  EXPECT_TRUE(parent.children().empty());
}

TEST_F(ComponentTest, FindsAncestorsAndTheGame) {
  struct Marker : Component {};
  Marker& marker = game.world().add(std::make_unique<Marker>());
  Probe& leaf = probe(probe(marker, "middle"), "leaf");
  // Before joining, the way up already exists.
  EXPECT_EQ(leaf.findAncestor<Marker>(), &marker);
  EXPECT_EQ(leaf.findGame(), &game);
  // A step of zero seconds lets components join without advancing game time.
  game.step(0);
  EXPECT_EQ(leaf.findAncestor<World>(), &game.world());
  EXPECT_EQ(leaf.findAncestor<CameraComponent>(), nullptr);
  EXPECT_EQ(marker.findChild<Probe>()->findChild<Probe>(), &leaf);

  // It was never added to a parent, so the search upwards finds no game.
  Probe loose("loose", log);
  EXPECT_EQ(loose.findGame(), nullptr);
}

// The drawing order of the world's rectangles, named by their red channel.
std::vector<int> drawOrder(Game& game) {
  // Rendering does not step the game, so callers step first to let new components join.
  RecordingTarget target;
  game.render(target);
  std::vector<int> order;
  for (const DrawRecord& r : target.records()) order.push_back(r.color.r);
  return order;
}

TEST_F(ComponentTest, SiblingsDrawInPriorityOrderWithTiesInTheOrderAdded) {
  struct Case {
    std::vector<int> priorities;  // of components 0, 1, 2, ... in the order added
    std::vector<int> expected;
  };
  // In the last case the two components of priority 0 come first in the order added, 1 then 3,
  // followed by those of priority 1, 0 then 2.
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 1, 2}},
      {{5, -3, 0}, {1, 2, 0}},
      {{1, 0, 1, 0}, {1, 3, 0, 2}},
  };
  for (const Case& c : cases) {
    // A game of its own for each case keeps earlier rectangles out of the recorded order.
    Game g;
    g.resize({100, 100});
    for (std::size_t i = 0; i < c.priorities.size(); ++i) {
      auto r = std::make_unique<RectangleComponent>(
          Color{std::uint8_t(i), 0, 0},
          PositionOptions{.size = {1, 1}, .priority = c.priorities[i]});
      g.world().add(std::move(r));
    }
    g.step(0);
    EXPECT_EQ(drawOrder(g), c.expected);
  }
}

TEST_F(ComponentTest, ChangingPriorityReSortsAndTiesStillFollowTheOrderAdded) {
  std::vector<RectangleComponent*> r;
  for (int i = 0; i < 3; ++i) {
    r.push_back(&game.world().add(std::make_unique<RectangleComponent>(
        Color{std::uint8_t(i), 0, 0}, PositionOptions{.size = {1, 1}, .priority = 5})));
  }
  game.step(0);
  // No step follows, so the new order must already hold at the next render.
  r[0]->setPriority(9);
  EXPECT_EQ(drawOrder(game), (std::vector<int>{1, 2, 0}));
  // Back among equals, it returns to the front because ties follow the order of adding, not the
  // time of the last change.
  r[0]->setPriority(5);
  EXPECT_EQ(drawOrder(game), (std::vector<int>{0, 1, 2}));

  // Changed during an update (as a walker sorted by its y does), it takes effect for drawing.
  Probe& mover = probe(game.world(), "mover");
  // The probe draws nothing, so the recorded order still lists just the three rectangles.
  mover.onUpdate = [&](Probe&) { r[2]->setPriority(-1); };
  game.step(0.1);
  EXPECT_EQ(drawOrder(game), (std::vector<int>{2, 0, 1}));
}

using ComponentDeathTest = ComponentTest;

TEST_F(ComponentDeathTest, ChangingChildrenDirectlyDuringAWalkAsserts) {
  Probe& parent = probe(game.world(), "parent");
  Probe& child = probe(parent, "child");
  game.step(0);
  // Unlike removeFromParent, which only marks, take changes the child list immediately, here while
  // the game is still going through it.
  parent.onUpdate = [&](Probe& self) { self.take(child); };
  // The death test runs the step in a child process and matches the text it prints as it dies, so
  // the abort does not end the test run.
  EXPECT_DEATH(game.step(0.1), "changed directly while the game was walking");
}

TEST_F(ComponentDeathTest, SteppingFromInsideAnUpdateAsserts) {
  // The inner step would start a second walk before the outer one has finished.
  probe(game.world(), "reentrant").onUpdate = [&](Probe&) { game.step(0.1); };
  EXPECT_DEATH(game.step(0.1), "already walking its tree");
}

}  // namespace
}  // namespace qm::engine

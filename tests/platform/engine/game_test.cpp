#include "platform/engine/game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/circle_component.h"
#include "platform/engine/position_component.h"
#include "platform/engine/recording_target.h"
#include "platform/engine/spawn_component.h"
#include "platform/engine/sprite_animation_component.h"
#include "platform/engine/timer_component.h"

namespace qm::engine {
namespace {

struct GameTest : ::testing::Test {
  GameTest() { game.resize({1280, 720}); }
  Game game;
};

TEST_F(GameTest, PauseStopsGameTimeAndResumeGoesOnWhereItStopped) {
  // A spawner of period 1 s, a one-shot timer of 1.5 s and a four-frame animation of 0.25 s steps.
  auto& spawner = game.world().add(std::make_unique<SpawnComponent>(
      SpawnOptions{.period = 1, .factory = [] { return std::make_unique<Component>(); }}));
  int rang = 0;
  game.world().add(std::make_unique<TimerComponent>(TimerOptions{
      .period = 1.5, .onTick = [&] { ++rang; }, .afterLastTick = AfterLastTick::remove}));
  SpriteSheet sheet("walk.png", {8, 8}, {32, 8});
  auto& walker = game.world().add(
      std::make_unique<SpriteAnimationComponent>(sheet.animation(0, 0.25, Loop::yes)));

  struct Expect {
    bool paused;
    double dt;
    int spawns;  // children of the world made by the spawner
    int rang;
    int frame;
    double elapsed;
  };
  const std::vector<Expect> timeline = {
      {false, 0.5, 0, 0, 2, 0.5},
      {true, 10, 0, 0, 2, 0.5},  // paused for ten seconds: nothing
                                 // moves
      {false, 0.5, 1, 0, 0, 1.0},
      {false, 0.5, 1, 1, 2, 1.5},
      {true, 0.5, 1, 1, 2, 1.5},
      {false, 0.5, 2, 1, 0, 2.0},
  };
  for (std::size_t i = 0; i < timeline.size(); ++i) {
    const Expect& e = timeline[i];
    e.paused ? game.pause() : game.resume();
    game.step(e.dt);
    EXPECT_EQ(spawner.spawns(), e.spawns) << "step " << i;
    // The world holds the spawner, the animation, the timer until it rang, and the spawns.
    EXPECT_EQ(game.world().children().size(), 2u + (e.rang ? 0 : 1) + e.spawns) << "step " << i;
    EXPECT_EQ(rang, e.rang) << "step " << i;
    EXPECT_EQ(walker.frameIndex(), e.frame) << "step " << i;
    EXPECT_DOUBLE_EQ(game.elapsed(), e.elapsed) << "step " << i;
  }
}

// A game that counts its steps: every update of its world's child, and every afterStep.
class CountingGame final : public Game {
 public:
  struct Ticker final : Component {
    explicit Ticker(std::vector<double>& dts) : dts(dts) {}
    void update(double dt) override { dts.push_back(dt); }
    std::vector<double>& dts;
  };
  CountingGame() {
    resize({640, 360});
    world().add(std::make_unique<Ticker>(updates));
  }
  void afterStep() override { afterSteps.push_back(static_cast<int>(updates.size())); }
  std::vector<double> updates;
  std::vector<int> afterSteps;  // the number of updates so far, at each call
};

TEST(GameAdvance, FramesOfAnyLengthBecomeFixedStepsOfASixtiethOfASecond) {
  struct Row {
    const char* what;
    double frame;  // seconds
    int frames;
    int steps;  // after all of them
  };
  const std::vector<Row> rows = {
      {"60 Hz: a step a frame", 1.0 / 60, 60, 60},
      {"30 Hz: two", 1.0 / 30, 30, 60},
      {"144 Hz: a step every 2.4 frames", 1.0 / 144, 144, 60},
      {"a little short of 60 Hz: a step every frame all the same", 0.0165, 10, 10},
      {"frames of 25 ms: three steps every two frames", 0.025, 40, 60},
      {"a stalled frame runs six steps and drops the rest", 0.5, 1, 6},
  };
  for (const Row& row : rows) {
    CountingGame game;
    int steps = 0;
    for (int i = 0; i < row.frames; ++i) steps += game.advance(row.frame);
    EXPECT_EQ(steps, row.steps) << row.what;
    EXPECT_EQ(game.updates, std::vector<double>(row.steps, Game::kStepSeconds)) << row.what;
    EXPECT_NEAR(game.elapsed(), row.steps / 60.0, 1e-9) << row.what;
    // Between steps, the game's own turn; each call comes after its step.
    std::vector<int> expected(row.steps);
    for (int i = 0; i < row.steps; ++i) expected[i] = i + 1;
    EXPECT_EQ(game.afterSteps, expected) << row.what;
  }
}

TEST(GameAdvance, NothingIsOwedForAStallOrAPauseAndChangesJoinWithoutAStep) {
  CountingGame game;
  EXPECT_EQ(game.advance(2.0), 6);  // the rest of the stall is dropped
  EXPECT_EQ(game.advance(1.0 / 60), 1);

  game.pause();
  EXPECT_EQ(game.advance(1.0), 0);
  EXPECT_NEAR(game.elapsed(), 7.0 / 60, 1e-12);
  game.resume();
  EXPECT_EQ(game.advance(1.0 / 60), 1);  // not the paused second as well

  // A frame too short for a step still lets what was added join.
  auto& added = game.world().add(std::make_unique<Component>());
  EXPECT_EQ(game.advance(0.001), 0);
  EXPECT_TRUE(added.isMounted());
}

TEST_F(GameTest, CameraFollowsWithinItsViewLimitsAndReportsWhatItShows) {
  // A 1280 × 720 view over a 3150-pixel square field: the centre stays within (640, 360) to
  // (2510, 2790).
  auto& player = game.world().add(std::make_unique<PositionComponent>(
      PositionOptions{.size = {10, 10}, .anchor = Anchor::center()}));
  game.camera().follow(player);
  game.camera().setViewLimits({0, 0, 3150, 3150});
  struct Case {
    Vec2 player;
    Vec2 camera;
  };
  const std::vector<Case> cases = {
      {{1575, 1575}, {1575, 1575}}, {{0, 0}, {640, 360}},         {{3150, 3150}, {2510, 2790}},
      {{100, 2000}, {640, 2000}},   {{2000, 3000}, {2000, 2790}},
  };
  for (const Case& c : cases) {
    player.position = c.player;
    game.step(1.0 / 60);
    EXPECT_EQ(game.camera().position(), c.camera);
    EXPECT_EQ(game.camera().visibleWorldRect(), Rect::fromCenter(c.camera, {1280, 720}));
  }

  // The world is drawn through the camera; the viewport layer stays in view coordinates.
  auto& marker = game.world().add(std::make_unique<CircleComponent>(
      5, Color{1, 0, 0}, PositionOptions{.position = {2600, 2900}, .anchor = Anchor::center()}));
  game.camera().viewport().add(std::make_unique<CircleComponent>(
      5, Color{2, 0, 0}, PositionOptions{.position = {30, 30}, .anchor = Anchor::center()}));
  game.step(0);
  RecordingTarget target;
  game.render(target);
  ASSERT_EQ(target.records().size(), 2u);
  EXPECT_EQ(target.records()[0].center(), game.camera().worldToView(marker.position));
  EXPECT_EQ(target.records()[0].center(), (Vec2{2600 - 2000 + 640, 2900 - 2790 + 360}));
  EXPECT_EQ(target.records()[1].center(), (Vec2{30, 30}));

  // Paused, no update runs, yet the camera looks at where the target is now: whatever asks what
  // the view shows before the next frame (the ground laid out on a timer) sees the right place.
  game.pause();
  player.position = {1575, 1575};
  game.step(1.0 / 60);
  EXPECT_EQ(game.camera().position(), (Vec2{1575, 1575}));
  game.resume();
}

TEST_F(GameTest, CameraCentresOnAnAxisWhereTheLimitsAreSmallerThanTheView) {
  game.camera().setViewLimits({0, 0, 1000, 3000});
  game.camera().moveTo({0, 0});
  EXPECT_EQ(game.camera().position(), (Vec2{500, 360}));
  game.camera().setCenterLimits(Rect::fromLTRB(940, 360, 640, 2360));  // right below left
  EXPECT_EQ(game.camera().position(), (Vec2{790, 360}));
  game.camera().moveTo({5000, 5000});
  EXPECT_EQ(game.camera().position(), (Vec2{790, 2360}));
}

TEST_F(GameTest, OverlaysAreAnOrderedSetWithOneChangeCallback) {
  int changes = 0;
  game.setOverlayListener([&] { ++changes; });
  game.showOverlay("HealthBar");
  game.showOverlay("Leave");
  game.showOverlay("HealthBar");  // already shown: nothing happens
  game.showOverlay("Bag");
  EXPECT_EQ(game.activeOverlays(), (std::vector<std::string>{"HealthBar", "Leave", "Bag"}));
  EXPECT_EQ(changes, 3);
  game.hideOverlay("Leave");
  game.hideOverlay("Dead");  // not shown: nothing happens
  EXPECT_EQ(game.activeOverlays(), (std::vector<std::string>{"HealthBar", "Bag"}));
  EXPECT_TRUE(game.isOverlayShown("Bag"));
  EXPECT_FALSE(game.isOverlayShown("Leave"));
  EXPECT_EQ(changes, 4);
  // Shown again, it goes on top.
  game.showOverlay("Leave");
  EXPECT_EQ(game.activeOverlays().back(), "Leave");
}

class KeyListener : public Component, public KeyboardHandler {
 public:
  std::vector<std::pair<KeyEvent, KeySet>> heard;
  void onKeyEvent(const KeyEvent& event, const KeySet& held) override {
    heard.emplace_back(event, held);
  }
};

TEST_F(GameTest, KeysKeepTheHeldSetAndReachEveryKeyHandler) {
  auto& near = game.world().add(std::make_unique<KeyListener>());
  auto& far = game.camera().viewport().add(std::make_unique<KeyListener>());
  game.step(0);
  game.keyDown(KeyCode::arrowUp);
  game.keyDown(KeyCode::arrowRight);
  game.keyDown(KeyCode{'a'});
  game.keyUp(KeyCode::arrowUp);
  EXPECT_EQ(game.keysHeld(), (KeySet{KeyCode::arrowRight, KeyCode{'a'}}));
  ASSERT_EQ(near.heard.size(), 4u);
  EXPECT_EQ(near.heard[1].first.key, KeyCode::arrowRight);
  EXPECT_EQ(near.heard[1].second, (KeySet{KeyCode::arrowUp, KeyCode::arrowRight}));
  EXPECT_EQ(near.heard[3].first.action, KeyAction::up);
  EXPECT_EQ(near.heard[3].second, (KeySet{KeyCode::arrowRight, KeyCode{'a'}}));
  EXPECT_EQ(far.heard.size(), 4u);

  // Losing the focus releases every key, each with its own event.
  game.releaseAllKeys();
  EXPECT_TRUE(game.keysHeld().empty());
  ASSERT_EQ(near.heard.size(), 6u);
  EXPECT_TRUE(near.heard.back().second.empty());
}

class DragPad : public PositionComponent, public DragHandler {
 public:
  DragPad(std::string name, std::vector<std::string>& log, const PositionOptions& options)
      : PositionComponent(options), name_(std::move(name)), log_(log) {}
  void onDragStart(const DragEvent& e) override { note("start", e); }
  void onDragUpdate(const DragEvent& e) override { note("update", e); }
  void onDragEnd(const DragEvent& e) override { note("end", e); }
  void onDragCancel(const DragEvent& e) override { note("cancel", e); }

 private:
  void note(const char* what, const DragEvent& e) {
    log_.push_back(name_ + " " + what + " " + std::to_string(int(e.localPoint.x)) + "," +
                   std::to_string(int(e.localPoint.y)));
  }
  std::string name_;
  std::vector<std::string>& log_;
};

TEST_F(GameTest, DragGoesToTheTopmostHandlerUnderThePointAndStaysWithIt) {
  std::vector<std::string> log;
  game.camera().moveTo({1640, 1360});  // the view's top-left corner is world (1000, 1000)
  auto add = [&](Component& parent, const char* name, PositionOptions o) -> DragPad& {
    return parent.add(std::make_unique<DragPad>(name, log, o));
  };
  // Two pads in the world, the higher priority drawn on top, and a joystick in the viewport.
  add(game.world(), "top", {.position = {1100, 1100}, .size = {100, 100}, .priority = 2});
  add(game.world(), "under", {.position = {1000, 1000}, .size = {300, 300}, .priority = 1});
  add(game.camera().viewport(), "hud", {.position = {0, 600}, .size = {120, 120}});
  game.step(0);

  struct Case {
    Vec2 start;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{150, 150}, "top start 50,50"},  // both world pads hold it: the one on top wins
      {{20, 20}, "under start 20,20"},  // only the big pad holds it
      {{10, 700}, "hud start 10,100"},  // over the world, the viewport layer wins
      {{900, 100}, ""},                 // nothing that takes drags
  };
  for (const Case& c : cases) {
    log.clear();
    game.dragStart(c.start);
    EXPECT_EQ(log.empty() ? "" : log[0], c.expected);
    game.dragEnd();
  }

  // Updates go to the same pad even when the pointer leaves it; the end comes at the last point.
  log.clear();
  game.dragStart({150, 150});
  game.dragUpdate({500, 400});
  game.dragEnd();
  game.dragUpdate({160, 160});
  EXPECT_EQ(log,
            (std::vector<std::string>{"top start 50,50", "top update 400,300", "top end 400,300"}));
}

TEST_F(GameTest, ResizeReachesMountedComponentsAndNewcomersHearTheSizeWhenTheyJoin) {
  struct SizeWatcher : Component {
    std::vector<Vec2> sizes;
    void onGameResize(Vec2 size) override { sizes.push_back(size); }
  };
  auto& early = game.world().add(std::make_unique<SizeWatcher>());
  game.step(0);
  game.resize({800, 800});
  auto& late = game.world().add(std::make_unique<SizeWatcher>());
  game.step(0);
  EXPECT_EQ(early.sizes, (std::vector<Vec2>{{1280, 720}, {800, 800}}));
  EXPECT_EQ(late.sizes, (std::vector<Vec2>{{800, 800}}));
  EXPECT_EQ(game.camera().viewportSize(), (Vec2{800, 800}));
}

}  // namespace
}  // namespace qm::engine

namespace qm::engine {
namespace {

TEST_F(GameTest, SpritesToPrepareAreMadeReadyAtTheNextRenderThroughTheZoomAndNeverDrawn) {
  SpriteSheet sheet("walk.png", {8, 8}, {32, 8});
  game.camera().zoom = 1.5;
  game.prepareSprites(posesOf(sheet.animation(0, 0.25, Loop::yes), {20, 10}, true));
  game.step(0);
  RecordingTarget target;
  game.render(target);
  EXPECT_TRUE(target.records().empty());
  // Four frames, each facing both ways, at the zoomed size.
  ASSERT_EQ(target.prepared().size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    const DrawRecord& r = target.prepared()[i];
    EXPECT_EQ(r.picture, "walk.png");
    EXPECT_EQ(r.source.x, double(8 * (i / 2)));
    EXPECT_EQ(r.placement.size, (Vec2{30, 15}));
    EXPECT_EQ(r.placement.flip, i % 2 == 0 ? Flip::none : Flip::horizontal);
  }
  EXPECT_EQ(target.depth(), 0);

  // Once only.
  target.clear();
  game.render(target);
  EXPECT_TRUE(target.prepared().empty());
}

}  // namespace
}  // namespace qm::engine

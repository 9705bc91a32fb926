/*
 * Drives the walking figure through a running field and checks its speed, limits, picture, hurt
 * flash and footsteps. Key presses, stick drags and sent events change the game state; the figure
 * takes its speed and health from there, and its position flows back into the state as it walks.
 * It reacts to new states only, so what a field was opened with has no effect until the first
 * event. Two clocks matter: walking, drops and footsteps run on the game time of the stepped
 * frames, the red tint on wall-clock time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "field/player_component.h"
#include "field_fixture.h"
#include "platform/engine/particle_burst.h"
#include "platform/engine/rectangle_hitbox.h"

namespace qm::field {
namespace {

using engine::KeyCode;
using engine::Vec2;

constexpr Vec2 kView{1280, 720};  // tiles of 90, ratio 0.75

// The load is written straight into the state, so a row can have any weight with no items in the
// bag. Goods and health go in through the content, before the state is made from it.
GameState visit(std::initializer_list<allGoods> owned = {}, double weight = 0,
                double health = 1.0) {
  GameContent content("Job");
  for (allGoods g : owned) content.goods = content.goods.with(g, true);
  content.health = health;
  GameState s = GameState::forVisit(content, kView);
  s.weight = weight;
  return s;
}

TEST_F(FieldTest, WalkingSpeedFallsWithTheLoadAndRisesWithTheShoe) {
  struct Row {
    const char* what;
    GameState state;
    double pixelsPerSecond;
  };
  // The figures follow (260 - 2 x load) x 0.75, times 1.15 with the Shoe. A load of 50 gives 160 x
  // 0.75 = 120; the Basket itself changes nothing here.
  const std::vector<Row> rows = {
      {"empty bag", visit(), 195},
      {"with the Shoe", visit({allGoods::Shoe}), 224.25},
      {"a load of 50", visit({}, 50), 120},
      {"a load of 70", visit({allGoods::Basket}, 70), 90},
      {"the Shoe and a load of 20", visit({allGoods::Shoe}, 20), 220 * 0.75 * 1.15},
  };
  for (const Row& row : rows) {
    open(kView, row.state);
    EXPECT_EQ(player().speedFactor(), 100) << row.what;  // until the first new state
    press(KeyCode::arrowRight);
    const double x = player().position.x;
    step(60);
    EXPECT_NEAR(player().position.x - x, row.pixelsPerSecond, 1e-9) << row.what;
    EXPECT_EQ(state().position, player().position) << row.what;
  }
}

TEST_F(FieldTest, TheFigureNeverLeavesThePlayableArea) {
  struct Row {
    KeyCode key;
    Vec2 end;
  };
  // The figure starts at (1575, 2900), so the coordinate across the walk keeps its starting value
  // while the other ends at 0 or at 35 x 90 = 3150.
  const std::vector<Row> rows = {
      {KeyCode::arrowLeft, {0, 2900}},
      {KeyCode::arrowRight, {3150, 2900}},
      {KeyCode::arrowUp, {1575, 0}},
      {KeyCode::arrowDown, {1575, 3150}},
  };
  for (const Row& row : rows) {
    open(kView);
    press(row.key);
    step(25 * 60);  // 25 s at 195 pixels per second crosses the whole area
    EXPECT_EQ(player().position, row.end);
    EXPECT_EQ(state().position, row.end);
    // The camera stops half a view inside the area.
    EXPECT_TRUE(game().camPosition().x >= 640 && game().camPosition().x <= 2510);
    // Half the view is 640 by 360, which leaves 3150 - 640 = 2510 and 3150 - 360 = 2790 as the far
    // limits.
    EXPECT_TRUE(game().camPosition().y >= 360 && game().camPosition().y <= 2790);
  }
}

TEST_F(FieldTest, KeysTheLastArrowInTheirOrderWinsAndOtherKeysChangeNothing) {
  struct Action {
    KeyCode key;
    bool down;
    Vec2 speed;  // the state's speed after the event
  };
  struct Row {
    const char* what;
    std::vector<Action> actions;
  };
  const KeyCode a{'a'};
  // The winner among held arrows comes from a fixed ranking, not from which was pressed last:
  // right beats up in either order of pressing. When the winner is released, the next one still
  // held takes over, as down does after left.
  const std::vector<Row> rows = {
      {"up and right walk right; releasing both stops",
       {{KeyCode::arrowUp, true, {0, -1}},
        {KeyCode::arrowRight, true, {1, 0}},
        {KeyCode::arrowUp, false, {1, 0}},
        {KeyCode::arrowRight, false, {0, 0}}}},
      {"right then up still walks right",
       {{KeyCode::arrowRight, true, {1, 0}}, {KeyCode::arrowUp, true, {1, 0}}}},
      {"down and up walk down; left beats down",
       {{KeyCode::arrowDown, true, {0, 1}},
        {KeyCode::arrowUp, true, {0, 1}},
        {KeyCode::arrowLeft, true, {-1, 0}},
        {KeyCode::arrowLeft, false, {0, 1}}}},
      {"letting go of the arrow stops, whatever other key is held",
       {{KeyCode::arrowRight, true, {1, 0}},
        {a, true, {1, 0}},
        {KeyCode::enter, true, {1, 0}},
        {KeyCode::arrowRight, false, {0, 0}},
        {a, false, {0, 0}},
        {KeyCode::enter, false, {0, 0}}}},
      {"a letter alone sends nothing", {{a, true, {0, 0}}, {a, false, {0, 0}}}},
  };
  for (const Row& row : rows) {
    open(kView);
    for (std::size_t i = 0; i < row.actions.size(); ++i) {
      const Action& action = row.actions[i];
      action.down ? press(action.key) : release(action.key);
      EXPECT_EQ(state().speed, action.speed) << row.what << ", event " << i;
      // The figure walks with the state's speed.
      const Vec2 before = player().position;
      step(6);
      // Six frames are 0.1 s, so an empty bag's 195 pixels per second give 19.5, or nothing at
      // speed zero.
      EXPECT_NEAR((player().position - before).length(), 19.5 * action.speed.length(), 1e-9)
          << row.what << ", event " << i;
    }
  }
}

TEST_F(FieldTest, OtherKeysNeitherStopNorStartAWalkByTheStick) {
  openAndSettle(kView);
  game().dragStart({400, 300});
  game().dragUpdate({430, 300});
  settle();
  ASSERT_EQ(state().speed, (Vec2{1, 0}));
  // With no arrow involved, neither the press nor the release may send a new speed, or it would
  // overwrite the one set by the stick.
  for (KeyCode key : {KeyCode{'a'}, KeyCode::space}) {
    press(key);
    release(key);
    EXPECT_EQ(state().speed, (Vec2{1, 0}));
  }
  game().dragEnd();
  settle();
  EXPECT_EQ(state().speed, (Vec2{0, 0}));
}

TEST_F(FieldTest, ThePictureFollowsTheDirectionAndStandsFacingTheLastOne) {
  struct Row {
    // Any clear sideways part selects the sideways row: (0.6, 0.8) does so although its y part is
    // larger, while 0.04 or 0.05 across still counts as straight up or down.
    Vec2 speed;
    int sheetRow;  // 0 towards the viewer, 1 away, 2 sideways facing left
    bool mirrored;
    bool walking;  // every frame of the row, or the first one only
  };
  // Each row follows the one before: the standing picture depends on the last direction.
  const std::vector<Row> rows = {
      {{1, 0}, 2, true, true},
      {{0, 0}, 2, true, false},  // stands facing right
      {{-1, 0}, 2, false, true},
      {{0, 0}, 2, false, false},  // and left
      {{0, -1}, 1, false, true},
      {{0, 0}, 1, false, false},  // away
      {{0, 1}, 0, false, true},
      {{0, 0}, 0, false, false},  // towards the viewer
      {{0.6, 0.8}, 2, true, true},
      {{0.04, -1}, 1, false, true},  // a drag: mostly sideways,
                                     // then nearly straight up
      {{0.05, 0.99}, 0, false, true},
      {{0, 0}, 0, false, false},
  };
  // Opened once for all rows, because a standing row takes its picture from the row before it.
  open(kView);
  // Loaded: standing, facing away, until the first frame with a direction.
  EXPECT_EQ(player().animation(), player().idlebackAnimation());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    send(game::Move{row.speed});
    step(3);
    ASSERT_TRUE(player().sprite) << i;
    EXPECT_EQ(player().sprite->source.y, 96 * row.sheetRow) << i;
    EXPECT_EQ(player().isFlippedHorizontally(), row.mirrored) << i;
    EXPECT_EQ(player().flipped(), row.mirrored) << i;
    EXPECT_EQ(player().animation()->frames.size(), row.walking ? 8u : 1u) << i;
  }
}

TEST_F(FieldTest, FigureShapeHitboxAndDrawingOrder) {
  open(kView);
  step();
  EXPECT_EQ(player().size, (Vec2{192, 192}));
  EXPECT_EQ(player().anchor, engine::Anchor::center());
  EXPECT_EQ(player().priority(), 2900);  // its y, so lower figures are drawn in front
  const auto* hitbox = player().findChild<engine::RectangleHitbox>();
  ASSERT_NE(hitbox, nullptr);
  EXPECT_EQ(hitbox->kind(), engine::HitboxKind::passive);
  EXPECT_EQ(hitbox->size, (Vec2{79 * 0.75, 132 * 0.75}));
  EXPECT_EQ(hitbox->absoluteCenter(), (Vec2{1575, 2900}));
  // The camera follows the figure within its limits.
  EXPECT_EQ(game().camPosition(), (Vec2{1575, 2790}));
  press(KeyCode::arrowUp);
  step(60);
  // After 60 frames the figure is at 2900 - 195 = 2705, above the camera's lower limit of 2790, so
  // the camera is centred on it again.
  EXPECT_EQ(game().camPosition(), player().position);
  // The priority is taken before the frame's step, so it lags one frame behind the walk.
  release(KeyCode::arrowUp);
  step();
  EXPECT_EQ(player().priority(), static_cast<int>(player().position.y));
  EXPECT_EQ(player().priority(), 2705);
}

// Counts every burst, where findChild would give just one. The player owns them and drops them
// when they end, so call this again after each step instead of keeping the pointers.
std::vector<const engine::ParticleBurst*> bursts(const PlayerComponent& player) {
  std::vector<const engine::ParticleBurst*> found;
  for (const auto& child : player.children()) {
    if (auto* b = dynamic_cast<const engine::ParticleBurst*>(child.get())) found.push_back(b);
  }
  return found;
}

constexpr engine::Color kHurtTint{255, 204, 204, 255};

TEST_F(FieldTest, ALossOfHealthFlashesRedWithABurstOfDrops) {
  open(kView);
  send(game::Damage{0.1});
  step();
  EXPECT_EQ(player().effectiveTint(), kHurtTint);
  ASSERT_EQ(bursts(player()).size(), 1u);
  const std::vector<engine::Particle> drops = bursts(player())[0]->particles();
  ASSERT_EQ(drops.size(), 20u);
  for (const engine::Particle& p : drops) {
    EXPECT_EQ(p.color, (engine::Color{244, 67, 54, 255}));
    EXPECT_EQ(p.radius, 2);
    EXPECT_EQ(p.acceleration, (Vec2{0, 200}));
    // The downward pull of 200 has already acted for one frame, hence the extra 200 * kFrame on y
    // alone.
    EXPECT_TRUE(std::abs(p.velocity.x) <= 200 && std::abs(p.velocity.y) <= 200 + 200 * kFrame);
    // After one frame they are still near the figure's centre, (96, 96) in its own coordinates.
    EXPECT_LT((p.position - Vec2{96, 96}).length(), 20);
  }
  // The drops live 0.2 s of game time.
  step(10);
  // Eleven frames have run, about 0.18 s, so the burst is still there; three more make 0.23 s,
  // past its end.
  EXPECT_EQ(bursts(player()).size(), 1u);
  step(3);
  EXPECT_TRUE(bursts(player()).empty());
  EXPECT_EQ(player().effectiveTint(), engine::colors::white);
}

TEST_F(FieldTest, TheTintGoesAfter200MillisecondsOfWallClockEvenWhilePaused) {
  open(kView);
  game().pause();
  send(game::Damage{0.1});
  send(game::Damage{0.1});  // two flashes: two tints, each taken off after its own 200 ms
  // No time passes between the two events, so both tints end at the same instant. No frame is
  // stepped either, so only the wall clock can take them off.
  EXPECT_EQ(player().effectiveTint(), kHurtTint.modulated(kHurtTint));
  wait(std::chrono::microseconds(199'999));
  EXPECT_EQ(player().effectiveTint(), kHurtTint.modulated(kHurtTint));
  wait(std::chrono::microseconds(1));
  EXPECT_EQ(player().effectiveTint(), engine::colors::white);
}

TEST_F(FieldTest, EnteringHurtFlashesAtTheFirstNewStateAndAMoveAloneNever) {
  open(kView);
  send(game::Move{{1, 0}});
  EXPECT_EQ(player().effectiveTint(), engine::colors::white);

  open(kView, visit({}, 0, 0.6));
  EXPECT_EQ(player().effectiveTint(), engine::colors::white);
  send(game::Move{{1, 0}});  // health 0.6 differs from the 1.0 the figure starts from
  EXPECT_EQ(player().effectiveTint(), kHurtTint);
  wait(PlayerComponent::kHurtTintTime);
  // The figure has now seen health 0.6, so a second state with the same value is no loss and must
  // not flash again.
  send(game::Move{{0, 0}});
  EXPECT_EQ(player().effectiveTint(), engine::colors::white);
}

TEST_F(FieldTest, WalkingPlaysFootstepsOnGameTimeAndNoneWhileStandingOrPaused) {
  const auto footsteps = [this] {
    return std::count(sounds().calls.begin(), sounds().calls.end(), "footstep.mp3 0.35");
  };
  open(kView, visit());
  step(60);
  EXPECT_EQ(footsteps(), 0) << "standing";
  press(KeyCode::arrowRight);
  step(1);
  EXPECT_EQ(footsteps(), 1) << "the first step sounds at once";
  // 0.35 s is 21 frames, so 20 more stay silent and the next one sounds. The counts are running
  // totals since the field was opened.
  step(20);
  EXPECT_EQ(footsteps(), 1);
  step(1);
  EXPECT_EQ(footsteps(), 2) << "0.35 s of game time later";
  game().pause();
  step(120);
  EXPECT_EQ(footsteps(), 2) << "paused";
  game().resume();
  // A full 21 frames are needed after the pause: the 120 paused ones add nothing to the wait for
  // the next step.
  step(21);
  EXPECT_EQ(footsteps(), 3);
  release(KeyCode::arrowRight);
  step(120);
  EXPECT_EQ(footsteps(), 3) << "standing again";
}

}  // namespace
}  // namespace qm::field

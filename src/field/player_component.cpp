/*
 * Moves and draws the walking figure from the game state. Arrow keys become Move events to the
 * bloc; the speed, load and health come back through onState, which stores them for update. Each
 * update then moves the figure, clamps it to the field, reports the position to the bloc, and
 * picks the animation and footstep from the current and previous speed. Animations are built on
 * demand from one sheet and are told apart by address, so their slots must stay put while the
 * figure lives.
 */
#include "field/player_component.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "field/draws.h"
#include "field/field_pictures.h"
#include "field/game_bloc_provider.h"
#include "field/quillmont_game.h"
#include "platform/engine/particle_burst.h"
#include "platform/engine/rectangle_hitbox.h"

namespace qm::field {

namespace {

using engine::Vec2;

constexpr double kWalkStepTime = 0.03;
constexpr double kIdleStepTime = 10;
// Drawn above the other field components until the first frame sets the priority from y.
constexpr int kLoadPriority = 20;
// A direction component within this of 0 counts as no sideways movement.
constexpr double kSideways = 0.05;
// The hitbox covers the worker's body, not the whole picture.
constexpr Vec2 kHitboxSize{79, 132};

// Red at 20 % over the picture, as a colour modulation: red kept, green and blue at 80 %.
constexpr engine::Color kHurtTint{255, 204, 204, 255};
constexpr engine::Color kDropColor{244, 67, 54, 255};
constexpr int kDropCount = 20;
constexpr double kDropLifespan = 0.2;
constexpr double kDropRadius = 2;

}  // namespace

PlayerComponent::PlayerComponent() = default;

std::vector<engine::SpriteDraw> PlayerComponent::poses(const FieldScale& scale,
                                                       const engine::PictureInfo& pictures) {
  const engine::SpriteSheet sheet = engine::SpriteSheet::cut(pictures, fieldImage(kPlayerSheet),
                                                             {kPlayerFrameSide, kPlayerFrameSide});
  std::vector<engine::SpriteDraw> all;
  for (const Row row : {Row::front, Row::back, Row::side}) {
    // The standing pose is the walk's first frame.
    const engine::SpriteAnimation walk =
        sheet.animation(static_cast<int>(row), kWalkStepTime, engine::Loop::yes);
    // Only the side row asks for mirrored poses as well, since update flips the picture only for
    // walking right.
    for (engine::SpriteDraw& pose : engine::posesOf(walk, scale.v256(), row == Row::side)) {
      all.push_back(std::move(pose));
    }
  }
  return all;
}

const engine::SpriteAnimation& PlayerComponent::walking(Row row) {
  auto& slot = animations_.walk[static_cast<int>(row)];
  // Filled once and never reset, so the returned reference keeps its address, which show compares.
  if (!slot) slot = spriteSheet_.animation(static_cast<int>(row), kWalkStepTime, engine::Loop::yes);
  return *slot;
}

const engine::SpriteAnimation& PlayerComponent::standing(Row row) {
  auto& slot = animations_.idle[static_cast<int>(row)];
  if (!slot) {
    // A slot apart from the walk's, so that show sees a different address and switches when the
    // worker stops.
    slot = spriteSheet_.animation(static_cast<int>(row), kIdleStepTime, engine::Loop::yes, 0, 0);
  }
  return *slot;
}

const engine::SpriteAnimation& PlayerComponent::frontAnimation() {
  return walking(Row::front);
}
const engine::SpriteAnimation& PlayerComponent::backAnimation() {
  return walking(Row::back);
}
const engine::SpriteAnimation& PlayerComponent::sideAnimation() {
  return walking(Row::side);
}
const engine::SpriteAnimation& PlayerComponent::idlefrontAnimation() {
  return standing(Row::front);
}
const engine::SpriteAnimation& PlayerComponent::idlebackAnimation() {
  return standing(Row::back);
}
const engine::SpriteAnimation& PlayerComponent::idlesideAnimation() {
  return standing(Row::side);
}

double PlayerComponent::tileSize() const {
  return fieldGame(*this).tileSize();
}

void PlayerComponent::flipback() {
  // flipHorizontally toggles, so calling it on an unmirrored figure would turn it the wrong way;
  // flipped_ must change together with each call.
  if (!flipped_) return;
  flipHorizontally();
  flipped_ = false;
}

void PlayerComponent::onLoad() {
  QuillmontGame& game = fieldGame(*this);
  // Taken first because the hitbox, the size and later the speed and the burst's centre are all
  // computed from it.
  scale_ = game.scale();
  add(std::make_unique<engine::RectangleHitbox>(
      engine::RectangleHitboxOptions{.position = scale_.v128(),
                                     .size = kHitboxSize * scale_.vratio(),
                                     .anchor = engine::Anchor::center(),
                                     .kind = engine::HitboxKind::passive}));
  setPriority(kLoadPriority);
  spriteSheet_ = engine::SpriteSheet::cut(game.pictures(), fieldImage(kPlayerSheet),
                                          {kPlayerFrameSide, kPlayerFrameSide});
  show(idlebackAnimation());
  anchor = engine::Anchor::center();
  size = scale_.v256();
  add(std::make_unique<GameStateListener>([this](const GameState& s) { onState(s); }));
  game.camera().follow(*this);
}

void PlayerComponent::onMount() {
  const GameState& state = gameBlocOf(*this).state();
  position = state.position;
  // Read only here; onState does not refresh it, so the factor used in update stays the same until
  // the next mounting.
  hasShoe_ = state.owns(allGoods::Shoe);
}

void PlayerComponent::onRemove() {
  // The callbacks of these timers capture this, so their handles are dropped when the figure
  // leaves.
  tintTimers_.clear();
}

void PlayerComponent::onState(const GameState& state) {
  currentSpeed_ = state.speed;
  if (state.health != lastHealth_) playHurtFlash();
  lastHealth_ = state.health;
  // A load of 30 gives 260 - 2 × 30 = 200.
  speedFactor_ = kUnloadedSpeed - kSpeedLostPerWeight * state.weight;
}

void PlayerComponent::playHurtFlash() {
  addTint(kHurtTint);
  Random& random = fieldGame(*this).random();
  const Vec2 centre = scale_.v128();
  add(std::make_unique<engine::ParticleBurst>(engine::ParticleBurstOptions{
      .count = kDropCount,
      .lifespan = kDropLifespan,
      .generate =
          [&random, centre](int) {
            // One draw per statement fixes which number of the random sequence goes where: x
            // offset, y offset, x velocity, y velocity.
            const double a = uniformUnit(random);
            const double b = uniformUnit(random);
            const double c = uniformUnit(random);
            const double d = uniformUnit(random);
            // Offsets reach 10 and velocities 200 to either side of zero: a = 0.75 starts a drop 5
            // right of the centre, and c = 0.75 sends it right at 100.
            return engine::Particle{.position = centre + Vec2{20 * a - 10, 20 * b - 10},
                                    .velocity = {400 * c - 200, 400 * d - 200},
                                    .acceleration = {0, 200},
                                    .radius = kDropRadius,
                                    .color = kDropColor};
          },
  }));
  // Clears out timers that have run, so the list does not grow with each flash. Flashes may
  // overlap: each adds one tint and starts one timer that removes one, and as the tints are the
  // same colour it does not matter which goes.
  std::erase_if(tintTimers_, [](const Timer& t) { return !t.active(); });
  tintTimers_.push_back(fieldGame(*this).loop().startTimer(
      std::chrono::duration_cast<Duration>(kHurtTintTime), [this] { removeLastTint(); }));
}

void PlayerComponent::update(double dt) {
  advance(dt);
  // Uses the y from before this frame's move, cut to a whole number; a figure further down the
  // field gets a higher priority.
  setPriority(static_cast<int>(position.y));

  const double shoe = hasShoe_ ? kShoeSpeedUp : 1.0;
  // At a ratio of 1, speed (1, 0), factor 200 and the Shoe, a step of 1/60 s moves him 200 × 1.15
  // / 60, about 3.8 pixels.
  position += currentSpeed_ * (dt * speedFactor_ * scale_.vratio() * shoe);
  const double side = fieldGame(*this).playableSide();
  // The position is the figure's centre, so at the border half of the picture can reach past the
  // playable area.
  position.x = std::clamp(position.x, 0.0, side);
  position.y = std::clamp(position.y, 0.0, side);
  // Sent after the clamp so the state holds a position inside the field; onMount starts from the
  // state's position.
  gameBlocOf(*this).add(game::SetPosition{position});

  const Vec2 s = currentSpeed_;
  // Sideways movement wins over vertical: (0.1, -0.9) shows the side picture. Since the sheet
  // faces left, only walking right needs the mirror.
  if (s.x > kSideways) {
    if (!flipped_) {
      flipHorizontally();
      flipped_ = true;
    }
    show(sideAnimation());
  } else if (s.x < -kSideways) {
    flipback();
    show(sideAnimation());
  } else if (s.y < 0) {
    flipback();
    show(backAnimation());
  } else if (s.y > 0) {
    flipback();
    show(frontAnimation());
  }

  // With zero speed none of the branches above ran, so the pose comes from the last direction
  // walked. On the next standing frame lastSpeed_ is zero too and the pose simply stays, mirrored
  // if he last walked right.
  if (s == Vec2{}) {
    const Vec2 l = lastSpeed_;
    if (std::abs(l.x) > kSideways) {
      show(idlesideAnimation());
    } else if (l.y > 0) {
      show(idlefrontAnimation());
    } else if (l.y < 0) {
      show(idlebackAnimation());
    }
  }
  // Must follow the pose choice above, which needs the previous frame's value.
  lastSpeed_ = currentSpeed_;

  // Footsteps on game time: none while standing or while the field is paused (no update).
  if (s == Vec2{}) {
    sinceFootstep_ = kFootstepPeriod;
  } else {
    sinceFootstep_ += dt;
    // 21 steps of 1/60 s make exactly 0.35 s, but their floating-point sum may fall just short;
    // the small tolerance keeps the sound from slipping one frame.
    if (sinceFootstep_ >= kFootstepPeriod - 1e-9) {
      sinceFootstep_ = 0;
      fieldGame(*this).sounds().play(kFootstepSound, kFootstepVolume);
    }
  }
}

void PlayerComponent::show(const engine::SpriteAnimation& animation) {
  // The animations live as long as the figure, so the one shown is known by its address; the
  // same one asked for again keeps playing.
  if (shown_ == &animation) return;
  shown_ = &animation;
  setAnimation(animation);
}

// Does not touch currentSpeed_, which changes only when a state arrives in onState.
void PlayerComponent::sendMove(Vec2 direction) {
  gameBlocOf(*this).add(game::Move{direction});
}

void PlayerComponent::onKeyEvent(const engine::KeyEvent& event, const engine::KeySet& held) {
  using engine::KeyCode;
  constexpr KeyCode kArrows[] = {KeyCode::arrowUp, KeyCode::arrowDown, KeyCode::arrowLeft,
                                 KeyCode::arrowRight};
  // Only the arrows walk (a controller's pad and stick arrive as arrows): another key pressed or
  // let go neither keeps the worker walking nor stops a walk by the on-screen stick.
  if (std::find(std::begin(kArrows), std::end(kArrows), event.key) == std::end(kArrows)) return;
  if (held.contains(KeyCode::arrowUp)) sendMove({0, -1});
  if (held.contains(KeyCode::arrowDown)) sendMove({0, 1});
  if (held.contains(KeyCode::arrowLeft)) sendMove({-1, 0});
  if (held.contains(KeyCode::arrowRight)) sendMove({1, 0});
  // Looks at the arrows still held, not at the key of this event: letting go of one arrow while
  // another is down keeps him walking.
  if (std::none_of(std::begin(kArrows), std::end(kArrows),
                   [&held](KeyCode arrow) { return held.contains(arrow); })) {
    sendMove({0, 0});
  }
}

}  // namespace qm::field

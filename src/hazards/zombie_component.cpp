/*
 * Runs one zombie from loading to removal. onLoad sizes it, cuts its sheet and starts following
 * the player's position; update walks it along a velocity that is refreshed only now and then;
 * onCollision nudges it off other zombies or starts a bite. isAttacking_ links these: bite sets
 * it, update stands still while it is set, and a timer on the run loop clears it.
 */
#include "hazards/zombie_component.h"

#include <memory>

#include "field/field_pictures.h"
#include "field/game_bloc_provider.h"
#include "field/player_component.h"
#include "field/quillmont_game.h"
#include "hazards/hazard_assets.h"
#include "hazards/straying.h"
#include "platform/engine/rectangle_hitbox.h"

namespace qm::hazards {

namespace {

using engine::Vec2;

constexpr double kFrameSide = 32;
constexpr int kAimEvery = 10;
// The off-screen test runs when the counter has passed this.
constexpr int kDespawnAfter = 20;
// How far from the camera position, in views, a zombie may stray.
constexpr double kStray = 0.8;
// Overlapping zombies move apart by this part of the vector between them on every update.
constexpr double kPushApart = 0.01;

engine::SpriteSheet zombieSheet(const engine::PictureInfo& pictures) {
  return engine::SpriteSheet::cut(pictures, field::fieldImage(kZombiePicture),
                                  {kFrameSide, kFrameSide});
}
engine::SpriteAnimation walkOf(const engine::SpriteSheet& sheet) {
  return sheet.animation(1, 0.15, engine::Loop::yes, 0, 7);
}
engine::SpriteAnimation biteOf(const engine::SpriteSheet& sheet) {
  return sheet.animation(2, 0.2, engine::Loop::yes, 0, 2);
}

}  // namespace

// Built from the same walkOf and biteOf as the live animations, so a change of frames there
// reaches both.
std::vector<engine::SpriteDraw> ZombieComponent::poses(const field::FieldScale& scale,
                                                       const engine::PictureInfo& pictures) {
  const engine::SpriteSheet sheet = zombieSheet(pictures);
  std::vector<engine::SpriteDraw> all = engine::posesOf(walkOf(sheet), scale.v196(), true);
  for (engine::SpriteDraw& pose : engine::posesOf(biteOf(sheet), scale.v196(), true)) {
    all.push_back(std::move(pose));
  }
  return all;
}

ZombieComponent::ZombieComponent(Vec2 spawnPosition, std::function<void()> onDespawn)
    : spawnPosition(spawnPosition), onDespawn(std::move(onDespawn)) {}

// The result is kept after the first call, so the sheet must be cut before anyone asks for it;
// onLoad does it in that order.
const engine::SpriteAnimation& ZombieComponent::moveAnimation() {
  if (!move_) move_ = walkOf(spriteSheet_);
  return *move_;
}

const engine::SpriteAnimation& ZombieComponent::attackAnimation() {
  if (!attack_) attack_ = biteOf(spriteSheet_);
  return *attack_;
}

void ZombieComponent::onLoad() {
  field::QuillmontGame& game = field::fieldGame(*this);
  const field::FieldScale& scale = game.scale();
  speed_ = kSpeed * scale.vratio();
  size = scale.v196();
  // The hitbox covers the top-left part of the picture, where the body is.
  add(std::make_unique<engine::RectangleHitbox>(
      engine::RectangleHitboxOptions{.size = scale.v128()}));
  position = spawnPosition;
  spriteSheet_ = zombieSheet(game.pictures());
  setAnimation(moveAnimation());
  anchor = engine::Anchor::center();
  size_ = game.viewSize();
  // Read once now so that the first aim has a target even if no new state arrives; playerPosition_
  // would otherwise still be the origin.
  playerPosition_ = field::gameBlocOf(*this).state().position;
  add(std::make_unique<field::GameStateListener>(
      [this](const field::GameState& s) { playerPosition_ = s.position; }));
}

void ZombieComponent::update(double dt) {
  advance(dt);
  setPriority(static_cast<int>(position.y));
  // The move comes before the aiming, so a new velocity counts from the next update. Aiming and
  // both counters go on during a bite.
  if (!isAttacking_) position += velocity_ * dt;

  // The counter starts at 10 and is raised after the test, so aiming happens in updates 1, 11, 21
  // and so on.
  if (aimCounter_ >= kAimEvery) {
    velocity_ = (playerPosition_ - position).normalized() * speed_;
    // A flip is a toggle, so facingLeft_ must change with it. Walking straight up or down keeps
    // the last facing.
    if (velocity_.x > 0 && facingLeft_) {
      flipHorizontally();
      facingLeft_ = false;
    } else if (velocity_.x < 0 && !facingLeft_) {
      flipHorizontally();
      facingLeft_ = true;
    }
    aimCounter_ = 0;
  }
  ++aimCounter_;

  if (despawnCounter_ > kDespawnAfter) {
    // An 800 wide view allows 640 pixels to either side, which leaves room for zombies that start
    // 500 from the camera.
    if (hasStrayed(position, field::fieldGame(*this).camPosition(), size_ * kStray)) {
      if (onDespawn) onDespawn();
      removeFromParent();
    }
    despawnCounter_ = 0;
  }
  ++despawnCounter_;
}

void ZombieComponent::onCollision(engine::PositionComponent& other) {
  if (auto* zombie = dynamic_cast<ZombieComponent*>(&other)) {
    // Only this zombie moves: 50 pixels between the two give a step of 0.5 away. Two at the very
    // same point get a zero step.
    position += (position - zombie->position) * kPushApart;
  } else if (!isAttacking_ && dynamic_cast<field::PlayerComponent*>(&other)) {
    bite();
  }
}

void ZombieComponent::bite() {
  field::QuillmontGame& game = field::fieldGame(*this);
  setAnimation(attackAnimation());
  // Keeps onCollision from biting again while the contact lasts, until the timer clears it.
  isAttacking_ = true;
  game.sounds().play(kBiteSound, kBiteVolume);
  field::gameBlocOf(*this).add(field::game::Damage{kDamage});
  // The callback uses this, so the timer is held in biteEnd_ for onRemove to cancel.
  biteEnd_ = game.loop().startTimer(kBiteTime, [this] {
    setAnimation(moveAnimation());
    isAttacking_ = false;
  });
}

}  // namespace qm::hazards

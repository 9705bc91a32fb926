#include "hazards/zombie_component.h"

#include <memory>

#include "field/field_pictures.h"
#include "field/game_bloc_provider.h"
#include "field/player_component.h"
#include "field/quillmont_game.h"
#include "field/vectors.h"
#include "hazards/hazard_assets.h"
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

}  // namespace

ZombieComponent::ZombieComponent(Vec2 spawnPosition, std::function<void()> onDespawn)
    : spawnPosition(spawnPosition), onDespawn(std::move(onDespawn)) {}

const engine::SpriteAnimation& ZombieComponent::moveAnimation() {
  if (!move_) move_ = spriteSheet.animation(1, 0.15, engine::Loop::yes, 0, 7);
  return *move_;
}

const engine::SpriteAnimation& ZombieComponent::attackAnimation() {
  if (!attack_) attack_ = spriteSheet.animation(2, 0.2, engine::Loop::yes, 0, 2);
  return *attack_;
}

void ZombieComponent::onLoad() {
  field::QuillmontGame& game = field::fieldGame(*this);
  size = field::cVectors::v196();
  // The hitbox covers the top-left part of the picture, where the body is.
  add(std::make_unique<engine::RectangleHitbox>(
      engine::RectangleHitboxOptions{.size = field::cVectors::v128()}));
  position = spawnPosition;
  spriteSheet = engine::SpriteSheet::cut(game.pictures(), field::fieldImage(kZombiePicture),
                                         {kFrameSide, kFrameSide});
  setAnimation(moveAnimation());
  anchor = engine::Anchor::center();
  size_ = game.viewSize();
  playerPosition_ = field::gameBlocOf(*this).state().position;
  add(std::make_unique<field::GameStateListener>(
      [this](const field::GameState& s) { playerPosition_ = s.position; }));
}

void ZombieComponent::update(double dt) {
  advance(dt);
  setPriority(static_cast<int>(position.y));
  if (!isAttacking) position += velocity * dt;

  if (aimCounter >= kAimEvery) {
    velocity = (playerPosition_ - position).normalized() * (kSpeed * field::cVectors::vratio());
    if (velocity.x > 0 && facingLeft) {
      flipHorizontally();
      facingLeft = false;
    } else if (velocity.x < 0 && !facingLeft) {
      flipHorizontally();
      facingLeft = true;
    }
    aimCounter = 0;
  }
  ++aimCounter;

  if (despawnCounter > kDespawnAfter) {
    const Vec2 c = field::fieldGame(*this).camPosition();
    const Vec2 reach = size_ * kStray;
    if (position.x > c.x + reach.x || position.x < c.x - reach.x || position.y > c.y + reach.y ||
        position.y < c.y - reach.y) {
      if (onDespawn) onDespawn();
      removeFromParent();
    }
    despawnCounter = 0;
  }
  ++despawnCounter;
}

void ZombieComponent::onCollision(engine::PositionComponent& other) {
  if (auto* zombie = dynamic_cast<ZombieComponent*>(&other)) {
    position += (position - zombie->position) * kPushApart;
  } else if (!isAttacking && dynamic_cast<field::PlayerComponent*>(&other)) {
    bite();
  }
}

void ZombieComponent::bite() {
  field::QuillmontGame& game = field::fieldGame(*this);
  setAnimation(attackAnimation());
  isAttacking = true;
  game.sounds().play(kBiteSound, kBiteVolume);
  field::gameBlocOf(*this).add(field::game::Damage{kDamage});
  biteEnd_ = game.loop().startTimer(kBiteTime, [this] {
    setAnimation(moveAnimation());
    isAttacking = false;
  });
}

}  // namespace qm::hazards

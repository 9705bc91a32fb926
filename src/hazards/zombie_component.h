#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "field/field_scale.h"
#include "platform/core/event_loop.h"
#include "platform/engine/hitbox.h"
#include "platform/engine/sprite_animation_component.h"
#include "platform/engine/sprite_sheet.h"

namespace qm::hazards {

// A zombie: walks at the player's latest position, re-aiming every tenth update, and bites when
// it touches him: 0.01 of damage, the bite sound, and 0.6 s (wall clock) standing still with its
// attack animation before it can bite again. Zombies that overlap push each other apart a little
// on every update. Every 21st update it checks whether it has strayed more than 0.8 of the view
// from the camera position on either axis; if so it tells the spawner and leaves. The world
// updates in steps of 1/60 s of game time, so these counts are the same time at any display
// rate.
class ZombieComponent final : public engine::SpriteAnimationComponent,
                              public engine::CollisionCallbacks {
 public:
  static constexpr double kDamage = 0.01;
  // How long a bite lasts.
  static constexpr Duration kBiteTime = std::chrono::milliseconds(600);
  // Walking speed in pixels per second, before the screen ratio.
  static constexpr double kSpeed = 140;

  // Starts at `spawnPosition`; `onDespawn` hears when it leaves by straying off screen.
  ZombieComponent(engine::Vec2 spawnPosition, std::function<void()> onDespawn);

  const engine::Vec2 spawnPosition;
  const std::function<void()> onDespawn;
  // Pixels per second.
  engine::Vec2 velocity() const { return velocity_; }
  // The picture is mirrored to face left.
  bool facingLeft() const { return facingLeft_; }
  // A bite is under way.
  bool isAttacking() const { return isAttacking_; }

  // Row 1, frames 0 to 7, 0.15 s each, looping; made at first use.
  const engine::SpriteAnimation& moveAnimation();
  // Row 2, frames 0 to 2, 0.2 s each, looping; made at first use.
  const engine::SpriteAnimation& attackAnimation();
  // Every pose a zombie shows at `scale`: each frame of both animations, facing either way.
  static std::vector<engine::SpriteDraw> poses(const field::FieldScale& scale,
                                               const engine::PictureInfo& pictures);

  // The player's position in the latest state.
  engine::Vec2 playerPosition() const { return playerPosition_; }

  void onLoad() override;
  void onGameResize(engine::Vec2 size) override { size_ = size; }
  void onRemove() override { biteEnd_.cancel(); }
  void update(double dt) override;
  void onCollision(engine::PositionComponent& other) override;

 private:
  void bite();

  // kSpeed at the visit's scale, taken while loading.
  double speed_ = kSpeed;
  engine::Vec2 velocity_{};
  bool facingLeft_ = false;
  bool isAttacking_ = false;
  // Updates since the last re-aim; the first update re-aims at once.
  int aimCounter_ = 10;
  // Updates since the last off-screen test.
  int despawnCounter_ = 0;
  engine::SpriteSheet spriteSheet_{"", {32, 32}, {}};
  engine::Vec2 playerPosition_{};
  // The view size: taken while loading and on every resize.
  engine::Vec2 size_{};
  std::optional<engine::SpriteAnimation> move_;
  std::optional<engine::SpriteAnimation> attack_;
  Timer biteEnd_;
};

}  // namespace qm::hazards

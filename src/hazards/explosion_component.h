#pragma once

#include "platform/core/event_loop.h"
#include "platform/engine/circle_component.h"
#include "platform/engine/hitbox.h"
#include "platform/engine/position_component.h"
#include "platform/engine/sprite_animation_component.h"
#include "platform/engine/sprite_sheet.h"

namespace qm::hazards {

// An explosion: a dark red warning disc of the blast radius that darkens for 2 s, then the blast,
// which hurts a player inside that same disc once (0.05 of damage), and 0.55 s later it is gone.
// Its whole life runs on the wall clock, so an explosion that was warning when the field was
// paused still blasts and goes during the pause (contacts are only found while the field runs).
//
// The box is 4r square, centred on `centre`; the disc, the blast and the hit circle are centred
// on the box's top-left corner, its local origin, 2r left of and above `centre`.
class ExplosionComponent final : public engine::PositionComponent,
                                 public engine::CollisionCallbacks {
 public:
  static constexpr double kDamage = 0.05;
  // Drawn above every other hazard.
  static constexpr int kPriority = 50000;
  // The warning disc darkens by 0.04 on every tick.
  static constexpr Duration kWarningTick = std::chrono::milliseconds(200);
  static constexpr double kWarningStep = 0.04;
  static constexpr Duration kBlastAt = std::chrono::milliseconds(2000);
  static constexpr Duration kGoneAt = std::chrono::milliseconds(2550);

  explicit ExplosionComponent(engine::Vec2 centre);

  const engine::Vec2 centre;
  // True once it has hurt the player.
  bool hasHit() const { return hasHit_; }
  // The blast radius, drawn while loading.
  double radius() const { return radius_; }

  // Row 0, frames 0 to 11, 0.05 s each, once; made at first use.
  const engine::SpriteAnimation& explodeAnimation();

  // The warning disc until the blast, then null.
  engine::CircleComponent* warningCircle() const { return warning_.get(); }
  // The blast picture from the blast on, else null.
  engine::SpriteAnimationComponent* blast() const { return blast_.get(); }
  // The hit circle from the blast on, else null.
  engine::Hitbox* hitCircle() const { return hitCircle_.get(); }

  void onLoad() override;
  void onRemove() override;
  void onCollision(engine::PositionComponent& other) override;

 private:
  void explode();

  bool hasHit_ = false;
  double radius_ = 0;
  engine::SpriteSheet spriteSheet_{"", {64, 64}, {}};
  std::optional<engine::SpriteAnimation> explode_;
  engine::ComponentHandle<engine::CircleComponent> warning_;
  engine::ComponentHandle<engine::SpriteAnimationComponent> blast_;
  engine::ComponentHandle<engine::Hitbox> hitCircle_;
  int warningTicks_ = 0;
  Timer warningTimer_;
  Timer blastTimer_;
  Timer goneTimer_;
};

}  // namespace qm::hazards

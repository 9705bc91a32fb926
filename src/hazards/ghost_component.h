#pragma once

#include <vector>

#include "field/field_scale.h"
#include "platform/core/event_loop.h"
#include "platform/engine/hitbox.h"
#include "platform/engine/sprite_component.h"

namespace qm::hazards {

// A ghost thrown up from the bottom edge of the view: it rises, slows under its fall acceleration
// and falls back, drifting sideways, facing the way it drifts. Touching the player hurts him
// (0.01 of damage) at most once a second (wall clock). A check every 11 updates (steps of 1/60 s
// of game time) removes it once it is more than 2/3 of the view height below the camera
// position; it never leaves sideways or upwards.
class GhostComponent final : public engine::SpriteComponent, public engine::CollisionCallbacks {
 public:
  static constexpr double kDamage = 0.01;
  // How long after a hit the ghost can hit again.
  static constexpr Duration kCooldown = std::chrono::seconds(1);
  // Every pose a ghost shows at `scale`: its picture, facing either way.
  static std::vector<engine::SpriteDraw> poses(const field::FieldScale& scale,
                                               const engine::PictureInfo& pictures);

  // `velocity` in pixels per second, `fallAcceleration` in pixels per second squared (down).
  GhostComponent(engine::Vec2 velocity, engine::Vec2 startPosition, double fallAcceleration);

  // Pixels per second; it falls under fallAcceleration.
  engine::Vec2 velocity() const { return velocity_; }
  const engine::Vec2 startPosition;
  const double fallAcceleration;
  // True for a second after a hit.
  bool hitCooldown() const { return hitCooldown_; }

  void onLoad() override;
  void onRemove() override { cooldownEnd_.cancel(); }
  void update(double dt) override;
  void onCollision(engine::PositionComponent& other) override;

 private:
  engine::Vec2 velocity_;
  bool hitCooldown_ = false;
  // Updates since the last off-screen test.
  int checkCounter_ = 0;
  Timer cooldownEnd_;
};

}  // namespace qm::hazards

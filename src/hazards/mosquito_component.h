#pragma once

#include <optional>

#include "platform/engine/hitbox.h"
#include "platform/engine/sprite_animation_component.h"
#include "platform/engine/sprite_sheet.h"

namespace qm::hazards {

// One mosquito of a group: a flapping picture at its place in the group that stings the player
// the first time it touches him (0.01 of damage) and never again.
class MosquitoComponent final : public engine::SpriteAnimationComponent,
                                public engine::CollisionCallbacks {
 public:
  static constexpr double kDamage = 0.01;

  // `offset`: its place inside the group.
  explicit MosquitoComponent(engine::Vec2 offset);

  const engine::Vec2 offset;
  // True once it has stung.
  bool hasStung() const { return hasStung_; }

  // Row 0, frames 0 to 6, 0.02 s each, looping; made at first use.
  const engine::SpriteAnimation& flyAnimation();

  void onLoad() override;
  void onCollision(engine::PositionComponent& other) override;

 private:
  bool hasStung_ = false;
  engine::SpriteSheet spriteSheet_{"", {64, 64}, {}};
  std::optional<engine::SpriteAnimation> fly_;
};

}  // namespace qm::hazards

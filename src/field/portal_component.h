#pragma once

#include "field/indicatable.h"
#include "platform/engine/hitbox.h"
#include "platform/engine/sprite_animation_component.h"
#include "platform/engine/sprite_sheet.h"

namespace qm::field {

// The portal's picture: "portal.png", eight 64 × 64 frames in one row.
inline constexpr const char* kPortalPicture = "portal.png";

// The way home: a turning portal lying 180 pixels below the player's start, turned a quarter turn
// counter-clockwise. While the player touches it, it pushes him back a step against his walking
// direction and shows the leave question ("Leave") on every frame of the touch, so a player
// still on it after answering "No" is asked again. An arrow points to it whenever it is off
// screen.
class PortalComponent final : public engine::SpriteAnimationComponent,
                              public engine::CollisionCallbacks,
                              public Indicatable {
 public:
  // How far below the player's start the portal lies.
  static constexpr double kBelowStart = 180;
  // The push back, in steps of the player's walking direction.
  static constexpr double kPushBack = 5;

  PortalComponent();

  engine::PositionComponent& indicated() override { return *this; }
  // While the centre is in view.
  bool isActive() const override;
  std::unique_ptr<engine::PositionComponent> indicatorSprite() const override;

  void onLoad() override;
  void onMount() override;
  void onCollision(engine::PositionComponent& other) override;

 private:
  engine::SpriteSheet spriteSheet_{"", {64, 64}, {}};
  // Row 0, frames 0 to 7, 0.1 s each, looping; made from the sheet while loading. (The animation
  // playing now is the engine's animation().)
  engine::SpriteAnimation turnAnimation_;
};

}  // namespace qm::field

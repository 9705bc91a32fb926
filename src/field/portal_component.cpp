/*
 * Places the portal in the field and turns contact with the player into the question whether to
 * leave. Loading needs the world's scale for the size and hitbox, and mounting then takes the
 * position from the visit's GameBloc. From there the engine drives it: the arrow code asks for its
 * target, visibility and picture, and collisions arrive through onCollision.
 */
#include "field/portal_component.h"

#include <numbers>

#include "field/field_pictures.h"
#include "field/game_bloc_provider.h"
#include "field/overlay_keys.h"
#include "field/player_component.h"
#include "field/quillmont_game.h"
#include "platform/engine/rectangle_hitbox.h"
#include "platform/engine/sprite_component.h"

namespace qm::field {

namespace {

using engine::Vec2;

constexpr double kPortalFrameSide = 64;
constexpr double kPortalStepTime = 0.1;
constexpr int kPortalFrames = 8;
// The opening: 64 by 160 across the unturned picture, so 160 wide and 64 high on screen.
constexpr Vec2 kHitboxSize{64, 160};

}  // namespace

PortalComponent::PortalComponent() = default;

void PortalComponent::onLoad() {
  const FieldScale& scale = fieldGame(*this).scale();
  size = scale.v256();
  add(std::make_unique<engine::RectangleHitbox>(
      engine::RectangleHitboxOptions{.position = scale.v128(),
                                     .size = kHitboxSize * scale.vratio(),
                                     .anchor = engine::Anchor::center()}));
  spriteSheet_ = engine::SpriteSheet::cut(fieldGame(*this).pictures(), fieldImage(kPortalPicture),
                                          {kPortalFrameSide, kPortalFrameSide});
  // Frames 0 to 7 at 0.1 s each make one loop last 0.8 s.
  turnAnimation_ =
      spriteSheet_.animation(0, kPortalStepTime, engine::Loop::yes, 0, kPortalFrames - 1);
  setAnimation(turnAnimation_);
  angle = -std::numbers::pi / 2;
  anchor = engine::Anchor::center();
}

void PortalComponent::onMount() {
  // Read once at mounting, so the portal stays put while the player walks on; the 180 is not
  // multiplied by the visit's scale.
  position = gameBlocOf(*this).state().position + Vec2{0, kBelowStart};
}

bool PortalComponent::isActive() const {
  return isInView(*this, position);
}

std::unique_ptr<engine::PositionComponent> PortalComponent::indicatorSprite() const {
  const FieldScale& scale = fieldGame(*this).scale();
  return std::make_unique<engine::SpriteComponent>(
      engine::Sprite{fieldImage(kPortalPicture), {0, 0, kPortalFrameSide, kPortalFrameSide}},
      engine::PositionOptions{.position = scale.v128() / 2,
                              .size = scale.v48(),
                              .anchor = engine::Anchor::center(),
                              .angle = std::numbers::pi / 2});
}

void PortalComponent::onCollision(engine::PositionComponent& other) {
  auto* player = dynamic_cast<PlayerComponent*>(&other);
  if (!player) return;
  // The push grows with the speed: a currentSpeed of (2, 0) moves him 10 to the left. At zero
  // speed he stays where he is, but the question still shows.
  player->position -= player->currentSpeed() * kPushBack;
  fieldGame(*this).showOverlay(overlays::kLeave);
}

}  // namespace qm::field

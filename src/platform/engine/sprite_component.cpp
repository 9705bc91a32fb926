/*
 * Hands the current sprite to the render target, stretched over the component's box.
 */
#include "platform/engine/sprite_component.h"

namespace qm::engine {

SpriteComponent::SpriteComponent(std::optional<Sprite> s, const PositionOptions& options)
    : PositionComponent(options), sprite(std::move(s)) {}

void SpriteComponent::render(RenderTarget& target) {
  if (!sprite) return;
  // `flip` is left at its default: the transform pushed by renderTree() mirrors already, and a
  // second mirroring would cancel it.
  target.drawSprite({.picture = sprite->picture,
                     .source = sprite->source,
                     .destination = {0, 0, size.x, size.y},
                     .opacity = opacity,
                     .tint = effectiveTint(),
                     .blend = blend});
}

}  // namespace qm::engine

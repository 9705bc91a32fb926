/*
 * Draws a filled disc centred in its box, as wide as the box's shorter side, with its opacity and
 * its own and inherited tints applied.
 */
#include "platform/engine/circle_component.h"

#include <algorithm>

#include "platform/engine/render_target.h"

namespace qm::engine {

CircleComponent::CircleComponent(double radius, Color c, const PositionOptions& options)
    : PositionComponent(options), color(c) {
  setRadius(radius);
}

double CircleComponent::radius() const {
  return std::min(size.x, size.y) / 2;
}

void CircleComponent::render(RenderTarget& target) {
  target.fillCircle(size / 2, radius(), color.withOpacity(opacity).modulated(effectiveTint()));
}

}  // namespace qm::engine

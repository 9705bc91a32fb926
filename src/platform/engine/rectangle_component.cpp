/*
 * Fills the component's box from its local origin; position, anchor and turn come from the
 * transform that PositionComponent::renderTree() pushes.
 */
#include "platform/engine/rectangle_component.h"

#include "platform/engine/render_target.h"

namespace qm::engine {

RectangleComponent::RectangleComponent(Color c, const PositionOptions& options)
    : PositionComponent(options), color(c) {}

void RectangleComponent::render(RenderTarget& target) {
  target.fillRect({0, 0, size.x, size.y}, color.withOpacity(opacity).modulated(effectiveTint()));
}

}  // namespace qm::engine

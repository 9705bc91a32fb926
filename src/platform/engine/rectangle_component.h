#pragma once

#include "platform/engine/position_component.h"

namespace qm::engine {

// The component's box, filled with one colour.
class RectangleComponent : public PositionComponent {
 public:
  explicit RectangleComponent(Color color, const PositionOptions& options = {});

  Color color;
  double opacity = 1;

  void render(RenderTarget& target) override;
};

}  // namespace qm::engine

#pragma once

#include "platform/engine/position_component.h"

namespace qm::engine {

// A filled disc inscribed in the component's box.
class CircleComponent : public PositionComponent {
 public:
  // The box becomes 2·radius square.
  CircleComponent(double radius, Color color, const PositionOptions& options = {});

  Color color;
  double opacity = 1;

  double radius() const;
  void setRadius(double radius) { size = {2 * radius, 2 * radius}; }

  void render(RenderTarget& target) override;
};

}  // namespace qm::engine

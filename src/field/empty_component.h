#pragma once

#include "platform/engine/position_component.h"

namespace qm::field {

// A component without behaviour that leaves its parent as soon as it has loaded: what a spawn
// that must produce nothing hands out.
class EmptyComponent final : public engine::PositionComponent {
 public:
  void onLoad() override { removeFromParent(); }
};

}  // namespace qm::field

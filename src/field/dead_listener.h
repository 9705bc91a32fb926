#pragma once

#include "field/game_state.h"
#include "platform/engine/component.h"

namespace qm::field {

// The dead check: it follows the visit's states and, on one whose health is below 0, pauses the
// field and shows the dead screen ("Dead"). A health of exactly 0 is not dead.
class DeadListener final : public engine::Component {
 public:
  void onLoad() override;

 private:
  void onState(const GameState& state);
};

}  // namespace qm::field

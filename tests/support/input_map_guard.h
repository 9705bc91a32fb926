#pragma once

#include "platform/ui/input_map.h"

namespace qm {

// The game's one input table, put back to its defaults (keyboard in hand, nobody told of
// changes) when the test that remapped it ends.
struct InputMapGuard {
  InputMapGuard() { restore(); }
  ~InputMapGuard() { restore(); }
  InputMapGuard(const InputMapGuard&) = delete;
  InputMapGuard& operator=(const InputMapGuard&) = delete;
  static void restore() {
    ui::inputMap().setOnChanged({});
    ui::inputMap().resetToDefaults();
    ui::inputMap().setDevice(ui::InputDevice::keyboard);
  }
};

}  // namespace qm

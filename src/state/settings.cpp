#include "state/settings.h"

#include <algorithm>

namespace qm {

int snappedVolume(int volume) {
  const int clamped = std::clamp(volume, 0, Settings::kMaxVolume);
  return (clamped + Settings::kVolumeStep / 2) / Settings::kVolumeStep * Settings::kVolumeStep;
}

std::string Settings::toString() const {
  std::string out = "Settings(musicVolume: " + std::to_string(musicVolume) +
                    ", effectsVolume: " + std::to_string(effectsVolume) +
                    ", fullscreen: " + (fullscreen ? "true" : "false") + ", window: ";
  if (window) {
    out += std::to_string(window->x) + "," + std::to_string(window->y) + " " +
           std::to_string(window->width) + "x" + std::to_string(window->height);
  } else {
    out += "null";
  }
  for (const auto& [action, inputs] : bindings) out += ", bind." + action + ": " + inputs;
  return out + ")";
}

}  // namespace qm

/*
 * Turns settings into the numbers the audio uses and into one line of text, taking steps, names
 * and row order from the settings table.
 */
#include "state/settings.h"

#include <algorithm>

#include "state/settings_table.h"

namespace qm {

int snappedVolume(int volume) {
  // Both volume rows share one range and step, so music's row can answer for either: 44 gives 40,
  // 45 gives 50.
  return settingRow(SettingId::musicVolume).snapped(volume);
}

double volumeLevel(int percent) {
  return std::clamp(percent, 0, Settings::kMaxVolume) / double(Settings::kMaxVolume);
}

std::string Settings::toString() const {
  std::string out = "Settings(";
  for (const SettingRow& row : settingRows()) {
    out.append(row.name).append(": ");
    if (row.type == SettingType::toggle) {
      out += row.valueOf(*this) != 0 ? "true" : "false";
    } else if (row.type == SettingType::choice) {
      out += row.choices[static_cast<std::size_t>(row.valueOf(*this))];
    } else {
      out += std::to_string(row.valueOf(*this));
    }
    out += ", ";
  }
  out += "window: ";
  if (window) {
    out += std::to_string(window->x) + "," + std::to_string(window->y) + " " +
           std::to_string(window->width) + "x" + std::to_string(window->height);
  } else {
    out += "null";
  }
  // The map iterates in order of action name, so equal settings give equal text.
  for (const auto& [action, inputs] : bindings) out += ", bind." + action + ": " + inputs;
  return out + ")";
}

}  // namespace qm

#pragma once

#include <vector>

#include "state/settings_bloc.h"

namespace qm {

// A SettingsSaver that keeps every settings handed to it, in call order, instead of a file.
class RecordingSettingsSaver final : public SettingsSaver {
 public:
  void saveSettings(const Settings& settings) override { saved.push_back(settings); }
  std::vector<Settings> saved;
};

}  // namespace qm

#pragma once

#include <variant>

#include "platform/bloc/bloc.h"
#include "state/settings.h"
#include "state/settings_table.h"

namespace qm {

// Where SettingsBloc keeps the settings: the settings file, written by the storage layer (which
// decides when: at most once a second, and at exit). Declared here so the holder does not depend
// on files.
class SettingsSaver {
 public:
  virtual ~SettingsSaver() = default;
  // Keeps `settings` as the ones to write; returns at once.
  virtual void saveSettings(const Settings& settings) = 0;
};

namespace settings {
// One setting of the settings table (state/settings_table.h) set to `value`, snapped into its
// range and onto its step (a toggle: anything but 0 is on).
struct Set {
  SettingId id = SettingId::musicVolume;
  int value = 0;
  friend bool operator==(const Set&, const Set&) = default;
};
// The window was moved or resized while it was a window.
struct SetWindowGeometry {
  WindowGeometry geometry;
  friend bool operator==(const SetWindowGeometry&, const SetWindowGeometry&) = default;
};
// The controls as the player changed them (Settings::bindings), all at once.
struct SetBindings {
  std::map<std::string, std::string> bindings;
  friend bool operator==(const SetBindings&, const SetBindings&) = default;
};
}  // namespace settings

using SettingsEvent =
    std::variant<settings::Set, settings::SetWindowGeometry, settings::SetBindings>;

// The player's settings for the whole run: the options page and the window change them through
// events; the audio and the window follow its states. Every new state is handed to the saver.
class SettingsBloc : public Bloc<SettingsBloc, SettingsEvent, Settings> {
 public:
  // Starts from `initial` (what the file held); `saver` must outlive the holder.
  SettingsBloc(Settings initial, SettingsSaver& saver, EventLoop& loop = EventLoop::current());

  void on(const settings::Set& e);
  void on(const settings::SetWindowGeometry& e);
  void on(const settings::SetBindings& e);

 private:
  void change(Settings next);

  SettingsSaver& saver_;
};

}  // namespace qm

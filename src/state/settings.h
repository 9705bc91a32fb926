#pragma once

#include <map>
#include <optional>
#include <string>

namespace qm {

// Where and how big the window was, in screen coordinates, when it was last a window.
struct WindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

// The player's settings, kept between runs in settings.ini under $XDG_CONFIG_HOME/quillmont (read
// and written by storage/settings_file.h). A value type like the game's records.
struct Settings {
  // Volumes in percent, 0 to 100 in steps of 10.
  static constexpr int kVolumeStep = 10;
  static constexpr int kMaxVolume = 100;

  int musicVolume = 100;
  int effectsVolume = 100;
  bool fullscreen = false;
  // Absent until the window has been placed once; then its last place as a window (not
  // fullscreen).
  std::optional<WindowGeometry> window;
  // The controls the player changed: an action's name ("walk_up") to its inputs as the settings
  // file writes them ("W,Up"). Read by the toolkit's input table; absent actions keep their
  // defaults.
  std::map<std::string, std::string> bindings;

  friend bool operator==(const Settings&, const Settings&) = default;
  // "Settings(musicVolume: 30, effectsVolume: 100, fullscreen: true, window: 10,20 1280x720)".
  std::string toString() const;
};

// `volume` moved to the nearest step of Settings::kVolumeStep within 0 to 100.
int snappedVolume(int volume);

}  // namespace qm

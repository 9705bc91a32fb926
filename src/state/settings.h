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
// and written by storage/settings_file.h). A value type like the game's records. Every setting
// but the window's place is a row of the settings table (state/settings_table.h), which says its
// key, range, step, default and label; the defaults here are the table's.
struct Settings {
  // Volumes in percent, 0 to 100 in steps of 10.
  static constexpr int kVolumeStep = 10;
  static constexpr int kMaxVolume = 100;

  int musicVolume = 100;
  int effectsVolume = 100;
  bool fullscreen = false;
  // Every text's size in percent of its own (100, 125 or 150), on top of the window's UI scale.
  int textSize = 100;
  // Assist: how fast the field's world moves, in percent (60 to 100), and how much of a hazard's
  // damage the worker takes (50 to 100). Both at 100 is the game as it is made.
  int gameSpeed = 100;
  int damageTaken = 100;
  // The save slot played last (0 to 2), which the title's Continue loads; -1 before any.
  int lastSlot = -1;
  // The language of the game's texts: 0 follows the system (QUILLMONT_LANGUAGE, LANGUAGE,
  // LC_MESSAGES, LANG), else one of kLanguageCodes ("en", "de", ...). The file keeps the code.
  int language = 0;
  // Absent until the window has been placed once; then its last place as a window (not
  // fullscreen).
  std::optional<WindowGeometry> window;
  // The controls the player changed: an action's name ("walk_up") to its inputs as the settings
  // file writes them ("W,Up"). Read by the toolkit's input table; absent actions keep their
  // defaults.
  std::map<std::string, std::string> bindings;

  // True when either assist setting makes the field easier than the game as it is made.
  bool assistOn() const { return gameSpeed < 100 || damageTaken < 100; }

  friend bool operator==(const Settings&, const Settings&) = default;
  // "Settings(musicVolume: 30, effectsVolume: 100, fullscreen: true, textSize: 100, gameSpeed:
  // 100, damageTaken: 100, lastSlot: -1, window: 10,20 1280x720)".
  std::string toString() const;
};

// `volume` moved to the nearest step of Settings::kVolumeStep within 0 to 100.
int snappedVolume(int volume);

// A volume in percent as the level the audio plays at: 0 silent, 1 as loud as the sound is.
double volumeLevel(int percent);

}  // namespace qm

#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "state/settings.h"
#include "storage/file_observer.h"
#include "storage/status.h"

namespace qm {

// The player's settings file, settings.ini in the config directory: text, one "key=value" line
// per setting, every line ending in a newline, comments starting with '#' or ';'.
//
//   music_volume=30         percent, 0 to 100 (a value between two steps of 10 is read as the
//   effects_volume=100      nearest step: a hand-edited 35 means 40)
//   fullscreen=true         true or false (1 or 0 are read too)
//   window_x=120            where the window was, in screen coordinates, and its size; the four
//   window_y=80             go together, and are left out until the window has been placed
//   window_width=1280
//   window_height=720
//
// The game writes it; a player may edit it. Reading never fails: whatever cannot be read falls
// back to its default and the rest is kept.
inline constexpr const char* kSettingsFileName = "settings.ini";
// The most of the file the reader looks at: a file grown huge costs the start no more than this.
inline constexpr std::size_t kSettingsReadLimit = 64 * 1024;
// The largest window coordinate or size the reader takes; anything beyond is no real screen.
inline constexpr int kMaxWindowCoordinate = 100'000;

// $XDG_CONFIG_HOME/quillmont/settings.ini (see configDirectoryLocation); nothing without a home.
std::optional<std::filesystem::path> settingsFileLocation();

// What reading the settings gave: the settings, with defaults for whatever could not be read, and
// one line saying what could not be read (empty when nothing was wrong, or there was no file).
struct SettingsRead {
  Settings settings;
  std::string problem;
  // The file is there but could not be read at all (no permission, a read error, not a regular
  // file): what it holds is unknown, so the game must not write over it.
  bool unreadable = false;
};

// The settings in the text of a settings file. A line that is not "key=value" with a known key
// and a value in range is not used; nor is a last line without its newline (a cut file: "music_
// volume=3" may have been 30). The window's place is used only when all four of its keys are.
SettingsRead parseSettings(std::string_view text);

// The settings in `file`. No file: the defaults, and no problem. A file that cannot be opened or
// read, or is not a regular file: the defaults, and the problem. Only the first
// kSettingsReadLimit bytes are read. Never blocks on a pipe or a device put in its place.
SettingsRead readSettingsFile(const std::filesystem::path& file, FileObserver* observer = nullptr);

// The settings the game starts with: readSettingsFile(*file), with its problem printed as one
// console line (for an unreadable file, that it is left alone); the defaults, silently, when
// there is no file location (no home directory).
SettingsRead loadSettings(const std::optional<std::filesystem::path>& file,
                          FileObserver* observer = nullptr);

// The text of the file for `settings`: a comment, then one line per setting.
std::string formatSettings(const Settings& settings);

// Writes `settings` to `file` with the care the saves get: the text goes to a temporary file
// beside it (settings.ini.tmp), which is synced, renamed over `file`, and the directory synced.
// The directory is created if missing. On a failure `file` is left as it was and the temporary
// file is removed; the status says why.
Status writeSettingsFile(const std::filesystem::path& file, const Settings& settings,
                         FileObserver* observer = nullptr);

}  // namespace qm

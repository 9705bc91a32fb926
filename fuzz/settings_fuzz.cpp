// libFuzzer target: whatever bytes settings.ini holds, reading it must give settings the game can
// use (volumes on their steps within 0 to 100, a window place within bounds) and at most one line
// of printable text to say what it could not read, never crash, hang or trip a sanitizer; and what
// it gave must write out and read back as the same settings, saying nothing. The controls it read
// go to the input table, which must leave every action with an input.
//
// Input: the file's bytes. Started on an empty corpus directory, the target first writes a few
// settings files into it.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz_work_directory.h"
#include "platform/ui/input_map.h"
#include "storage/settings_file.h"

namespace {

namespace fs = std::filesystem;

fs::path workDirectory;

void writeFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Writes seeds into the corpus directory (the first argument that is not a flag) if it is empty.
void seedCorpus(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') continue;
    std::error_code error;
    if (!fs::is_directory(argv[i], error) || !fs::is_empty(argv[i], error)) return;
    qm::Settings changed;
    changed.musicVolume = 30;
    changed.effectsVolume = 0;
    changed.fullscreen = true;
    changed.window = qm::WindowGeometry{-1920, 24, 1366, 768};
    changed.bindings = {
        {"walk_up", "I,PadUp"}, {"back", "Escape,AC Back,PadY"}, {"fullscreen", "Alt+Return"}};
    writeFile(fs::path(argv[i]) / "seed-defaults", qm::formatSettings(qm::Settings{}));
    writeFile(fs::path(argv[i]) / "seed-changed", qm::formatSettings(changed));
    writeFile(fs::path(argv[i]) / "seed-hand-edited",
              " music_volume = 35 \r\n; a comment\r\nfullscreen=1\r\nwindow_x=10\n"
              "bind.walk_up = W,Up\nbind.Fly=Q\nbind.back=Nonsense\nbind.confirm=\n");
    return;
  }
}

bool withinBounds(const qm::Settings& s) {
  const auto volume = [](int v) { return v >= 0 && v <= 100 && v % 10 == 0; };
  if (!volume(s.musicVolume) || !volume(s.effectsVolume)) return false;
  if (!s.window) return true;
  const qm::WindowGeometry& w = *s.window;
  const auto coordinate = [](int v) {
    return v >= -qm::kMaxWindowCoordinate && v <= qm::kMaxWindowCoordinate;
  };
  return coordinate(w.x) && coordinate(w.y) && w.width >= 1 && w.height >= 1 &&
         w.width <= qm::kMaxWindowCoordinate && w.height <= qm::kMaxWindowCoordinate;
}

// One line of printable ASCII, short enough for a console.
bool isOneShortLine(const std::string& line) {
  if (line.size() > 1024) return false;
  for (const char c : line) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  seedCorpus(*argc, *argv);
  workDirectory = makeFuzzWorkDirectory("quillmont-settings-fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const fs::path file = workDirectory / "settings.ini";
  writeFile(file, bytes);

  const qm::SettingsRead read = qm::readSettingsFile(file);
  if (!withinBounds(read.settings)) std::abort();
  if (!isOneShortLine(read.problem)) std::abort();
  // The file and its text read alike (the work directory's name is plain ASCII).
  const qm::SettingsRead parsed = qm::parseSettings(bytes.substr(0, qm::kSettingsReadLimit));
  if (parsed.settings != read.settings) std::abort();
  if (parsed.problem.empty() != read.problem.empty() && size <= qm::kSettingsReadLimit) {
    std::abort();
  }

  // The controls read: every action keeps an input, and what the table keeps reads back alike.
  qm::ui::InputMap& map = qm::ui::inputMap();
  map.load(read.settings.bindings);
  for (const qm::ui::ActionInfo& a : qm::ui::actionTable()) {
    if (map.keys(a.action).empty() && map.buttons(a.action).empty()) std::abort();
  }
  const auto kept = map.changed();
  map.load(kept);
  if (map.changed() != kept) std::abort();

  // What was read is what the game writes next time, and that reads back as it was.
  if (!qm::writeSettingsFile(file, read.settings).isOk()) std::abort();
  const qm::SettingsRead again = qm::readSettingsFile(file);
  if (again.settings != read.settings || !again.problem.empty()) std::abort();
  return 0;
}

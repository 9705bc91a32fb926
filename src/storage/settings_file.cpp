#include "storage/settings_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <span>
#include <system_error>
#include <vector>

#include "platform/core/documents_directory.h"
#include "platform/core/utf8.h"
#include "state/settings_table.h"
#include "storage/console_log.h"
#include "storage/file_handle.h"

namespace qm {

namespace {

// A changed control: "bind.walk_up=W,Up". The game's input table reads the inputs; here a line
// needs only a name of lower-case letters and underscores and a value of printable text.
constexpr std::string_view kBindPrefix = "bind.";
constexpr std::string_view kWindowKeys[] = {"window_x", "window_y", "window_width",
                                            "window_height"};

std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// `s` as it may appear in a console line: printable ASCII only, and not too long, so a file of
// junk cannot fill the terminal or move its cursor.
std::string quoted(std::string_view s) {
  constexpr std::size_t kLongest = 24;
  std::string out = "\"";
  for (std::size_t i = 0; i < s.size() && i < kLongest; ++i) {
    const char c = s[i];
    out += (c >= 0x20 && c < 0x7f) ? c : '?';
  }
  if (s.size() > kLongest) out += "...";
  return out + "\"";
}

// A whole decimal number within [low, high], nothing before or after it.
std::optional<int> numberIn(std::string_view text, int low, int high) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value < low || value > high) return std::nullopt;
  return static_cast<int>(value);
}

bool isNumber(std::string_view text) {
  long long ignored = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, ignored);
  // Too large for any integer is still a number, only out of range.
  return (error == std::errc() || error == std::errc::result_out_of_range) && stop == end;
}

// Reads the lines of a settings file, noting what it cannot use.
class SettingsParser {
 public:
  SettingsRead parse(std::string_view text) {
    std::size_t lineNumber = 0;
    while (!text.empty()) {
      ++lineNumber;
      const std::size_t end = text.find('\n');
      const std::string_view line = text.substr(0, end);
      const bool complete = end != std::string_view::npos;
      text.remove_prefix(complete ? end + 1 : text.size());
      readLine(lineNumber, line, complete);
    }
    finishWindow();
    std::string problem;
    if (!problems_.empty()) {
      problem = problems_.front();
      if (problems_.size() > 1) {
        problem += " (and " + std::to_string(problems_.size() - 1) + " more)";
      }
    }
    return {settings_, problem};
  }

 private:
  void note(std::size_t lineNumber, const std::string& what) {
    problems_.push_back("line " + std::to_string(lineNumber) + ": " + what);
  }

  void readLine(std::size_t lineNumber, std::string_view raw, bool complete) {
    if (raw.find('\0') != std::string_view::npos || !utf8::isValid(raw)) {
      note(lineNumber, "not text");
      return;
    }
    const std::string_view line = trimmed(raw);
    if (line.empty() || line.front() == '#' || line.front() == ';') return;
    if (!complete) {
      // The game ends every line with a newline: this one was cut short.
      note(lineNumber, "cut off before its end");
      return;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      note(lineNumber, "not key=value: " + quoted(line));
      return;
    }
    const std::string_view key = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    if (const SettingRow* row = settingRowForKey(key)) return readRow(lineNumber, *row, value);
    if (key.starts_with(kBindPrefix)) return readBinding(lineNumber, key, value);
    for (std::size_t i = 0; i < std::size(kWindowKeys); ++i) {
      if (key != kWindowKeys[i]) continue;
      const bool isSize = i >= 2;
      const std::optional<int> coordinate =
          numberIn(value, isSize ? 1 : -kMaxWindowCoordinate, kMaxWindowCoordinate);
      if (!coordinate) {
        windowDamaged_ = true;
        return badValue(lineNumber, key, value, isSize ? "a size" : "a screen coordinate");
      }
      window_[i] = *coordinate;
      return;
    }
    note(lineNumber, "unknown setting " + quoted(key));
  }

  // A row of the settings table: a number in its range (between two steps, the nearest step:
  // a hand-edited 35 means 40), or a toggle's true or false (1 and 0 are read too).
  void readRow(std::size_t lineNumber, const SettingRow& row, std::string_view value) {
    if (row.type == SettingType::choice) {
      for (std::size_t i = 0; i < row.choices.size(); ++i) {
        if (value == row.choices[i]) return row.set(settings_, static_cast<int>(i));
      }
      std::string words;
      for (std::size_t i = 0; i < row.choices.size(); ++i) {
        if (i > 0) words += i + 1 == row.choices.size() ? " or " : ", ";
        words += row.choices[i];
      }
      note(lineNumber, std::string(row.key) + " is not one of " + words + ": " + quoted(value));
      return;
    }
    if (row.type == SettingType::toggle) {
      if (value == "true" || value == "1") {
        row.set(settings_, 1);
      } else if (value == "false" || value == "0") {
        row.set(settings_, 0);
      } else {
        badValue(lineNumber, row.key, value, "true or false", true);
      }
      return;
    }
    const std::optional<int> number = numberIn(value, row.low, row.high);
    if (!number) {
      const std::string range = std::to_string(row.low) + " to " + std::to_string(row.high);
      return badValue(lineNumber, row.key, value, range.c_str(), false);
    }
    row.set(settings_, *number);
  }

  // The input table reads the inputs themselves (and says once what it cannot); a line whose
  // name or value could never be one is left out here.
  void readBinding(std::size_t lineNumber, std::string_view key, std::string_view value) {
    const std::string_view name = key.substr(kBindPrefix.size());
    const bool nameOk = !name.empty() && std::ranges::all_of(name, [](char c) {
      return (c >= 'a' && c <= 'z') || c == '_';
    });
    const bool valueOk =
        !value.empty() && std::ranges::all_of(value, [](char c) { return c >= 0x20 && c < 0x7f; });
    if (!nameOk) return note(lineNumber, "unknown setting " + quoted(key));
    if (!valueOk) return note(lineNumber, std::string(key) + " has no inputs: " + quoted(value));
    settings_.bindings[std::string(name)] = std::string(value);
  }

  void badValue(std::size_t lineNumber, std::string_view key, std::string_view value,
                const char* wanted, bool isToggle = false) {
    const char* what = value.empty()     ? "has no value"
                       : isNumber(value) ? "is out of range"
                       : isToggle        ? "is not true or false"
                                         : "is not a number";
    note(lineNumber, std::string(key) + " " + what + " (" + wanted + "): " + quoted(value));
  }

  // The window's place counts only whole: a part of it says nothing about where the window was.
  void finishWindow() {
    int present = 0;
    for (const auto& part : window_) present += part.has_value();
    if (present == 4 && !windowDamaged_) {
      settings_.window = WindowGeometry{*window_[0], *window_[1], *window_[2], *window_[3]};
    } else if (present > 0 && !windowDamaged_) {
      problems_.push_back(
          "the window's place lacks some of window_x, window_y, window_width "
          "and window_height");
    }
  }

  Settings settings_;
  std::optional<int> window_[4];
  bool windowDamaged_ = false;  // a window key had a value that could not be used
  std::vector<std::string> problems_;
};

}  // namespace

std::optional<std::filesystem::path> settingsFileLocation() {
  auto directory = configDirectoryLocation();
  if (!directory) return std::nullopt;
  return *directory / kSettingsFileName;
}

SettingsRead parseSettings(std::string_view text) {
  return SettingsParser().parse(text);
}

SettingsRead readSettingsFile(const std::filesystem::path& file, FileObserver* observer) {
  FileHandle handle;
  // Non-blocking: a pipe put in the file's place must not hold the start up waiting for a writer.
  Status status = FileHandle::open(file, O_RDONLY | O_NONBLOCK | O_NOCTTY, handle, observer);
  if (!status.isOk()) {
    if (errno == ENOENT) return {};  // never written: the defaults, nothing to say
    return {Settings{}, status.message(), true};
  }
  std::vector<std::uint8_t> bytes;
  // One byte more than is read tells a file that goes on from one that ends right there.
  status = handle.readAtMost(bytes, kSettingsReadLimit + 1);
  if (!status.isOk()) return {Settings{}, status.message(), true};
  const bool tooLong = bytes.size() > kSettingsReadLimit;
  if (tooLong) bytes.resize(kSettingsReadLimit);
  SettingsRead read =
      parseSettings(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (tooLong) {
    const std::string beyond = "longer than 64 KiB, read only as far as that";
    read.problem = read.problem.empty() ? beyond : beyond + "; " + read.problem;
  }
  if (!read.problem.empty()) read.problem = file.string() + ": " + read.problem;
  return read;
}

SettingsRead loadSettings(const std::optional<std::filesystem::path>& file,
                          FileObserver* observer) {
  if (!file) return {};
  SettingsRead read = readSettingsFile(*file, observer);
  if (read.unreadable) {
    consoleLine("settings: " + read.problem +
                "; the game starts with the default settings, keeps any change in memory only, "
                "and leaves the file as it is");
  } else if (!read.problem.empty()) {
    consoleLine("settings: " + read.problem + "; what could not be read is left at its default");
  }
  return read;
}

std::string formatSettings(const Settings& settings) {
  std::string text =
      "# Quillmont's settings, kept by the game. Volumes are percent, in steps of 10.\n";
  const auto line = [&text](std::string_view key, const std::string& value) {
    text.append(key).append("=").append(value).append("\n");
  };
  for (const SettingRow& row : settingRows()) {
    const int value = row.valueOf(settings);
    if (!row.writtenAtDefault && value == row.defaultValue) continue;
    line(row.key, row.type == SettingType::toggle ? (value != 0 ? "true" : "false")
                  : row.type == SettingType::choice
                      ? std::string(row.choices[static_cast<std::size_t>(value)])
                      : std::to_string(value));
  }
  for (const auto& [action, inputs] : settings.bindings) {
    line(std::string(kBindPrefix) + action, inputs);
  }
  if (settings.window) {
    const WindowGeometry& w = *settings.window;
    const int values[] = {w.x, w.y, w.width, w.height};
    for (std::size_t i = 0; i < std::size(kWindowKeys); ++i) {
      line(kWindowKeys[i], std::to_string(values[i]));
    }
  }
  return text;
}

Status writeSettingsFile(const std::filesystem::path& file, const Settings& settings,
                         FileObserver* observer) {
  const std::filesystem::path directory = file.parent_path();
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) {
    return Status::failure("cannot create the directory " + directory.string() + ": " +
                           error.message());
  }
  // One name for the temporary file: a write interrupted by a crash leaves it behind, and the
  // next write takes it over instead of leaving another.
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  const std::string text = formatSettings(settings);
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(text.data()),
                                           text.size());
  Status status = [&] {
    FileHandle handle;
    Status s = FileHandle::open(temporary, O_WRONLY | O_CREAT | O_TRUNC, handle, observer);
    if (s.isOk()) s = handle.writeAllAt(data, 0);
    // Synced before the rename, so the name never points at a file whose text is not on disk.
    if (s.isOk()) s = handle.syncAll();
    return s;
  }();
  if (status.isOk()) status = renameFile(temporary, file, observer);
  if (!status.isOk()) {
    (void)removeFile(temporary, observer);  // best effort: the failure above is what matters
    return status;
  }
  return syncDirectory(directory, observer);
}

}  // namespace qm

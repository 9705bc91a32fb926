/*
 * These tests put a settings file on disk, through writeSettingsFile or as hand-written text and
 * bytes, and compare what loadSettings returns and prints with exact expectations. The fixture
 * gives each test its own temporary directory and a path inside it, and its load() keeps the
 * stderr lines of the latest load for the checks that follow. Failures of single file operations
 * come from a recorder passed as the observer, which picks an errno for each operation. The write
 * tests also compare the text left in the file and check that no temporary file remains.
 */
#include "storage/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "file_op_recorder.h"
#include "storage_test_support.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

inline void PrintTo(const Settings& settings, std::ostream* os) {
  *os << settings.toString();
}

test::Bytes bytesOf(const std::string& text) {
  // The iterator range keeps embedded NUL bytes, and a char above 0x7f becomes the same byte value
  // unsigned.
  return test::Bytes(text.begin(), text.end());
}

std::string textOf(const fs::path& path) {
  // A file that cannot be opened reads as empty text, so a missing file shows up as a failed
  // comparison.
  const test::Bytes bytes = test::readFile(path);
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    // Without a further newline, find gives npos and min turns that into the end of the text, so
    // an unfinished last line is kept. "a\nb" gives two lines, "a\n" gives one and "" gives none.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Values that differ from the defaults in each field, so a field lost on the way shows up as a
// difference. The volume of 0 and the negative window position must survive too, and the binding
// called fullscreen must stay apart from the setting of the same name.
Settings allChanged() {
  Settings s;
  s.musicVolume = 30;
  s.effectsVolume = 0;
  s.fullscreen = true;
  s.window = WindowGeometry{-1920, 24, 1366, 768};
  s.bindings = {{"walk_up", "I,PadUp"}, {"fullscreen", "Alt+Return"}};
  return s;
}

class SettingsFileTest : public ::testing::Test {
 protected:
  // loadSettings at start-up, with what it printed.
  Settings load(FileObserver* observer = nullptr) {
    ::testing::internal::CaptureStderr();
    // The capture spans just this call, so whatever it holds was printed by the load. Assigning to
    // console drops the lines of an earlier load.
    Settings settings = loadSettings(file, observer).settings;
    console = linesOf(::testing::internal::GetCapturedStderr());
    return settings;
  }

  test::TempDir dir;
  // Built from dir, which must therefore be declared first. The quillmont directory does not exist
  // yet: writeSettingsFile makes it, while tests that place a file by other means create it
  // themselves.
  fs::path file = dir / "quillmont/settings.ini";
  std::vector<std::string> console;
};

TEST_F(SettingsFileTest, WhatIsWrittenReadsBackTheSameIntoAFreshDirectory) {
  // The first pass has to create the directory, and the second replaces a longer file with a
  // shorter one. The defaults come last because the text check after the loop looks at what that
  // pass left.
  for (const Settings& settings : {allChanged(), Settings{}}) {
    SCOPED_TRACE(settings.toString());
    ASSERT_TRUE(writeSettingsFile(file, settings).isOk());
    EXPECT_EQ(load(), settings);
    EXPECT_TRUE(console.empty());
    EXPECT_EQ(fs::directory_iterator(file.parent_path())->path(), file) << "nothing beside it";
  }
  // Window and control lines are absent while those settings are unset.
  EXPECT_EQ(textOf(file),
            "# Quillmont's settings, kept by the game. Volumes are percent, in steps of 10.\n"
            "music_volume=100\n"
            "effects_volume=100\n"
            "fullscreen=false\n");
}

// Every kind of file the game may find in the place of its settings: what it keeps, and whether it
// says so on the console (one line, whatever the number of faults).
TEST_F(SettingsFileTest, BadFilesGiveDefaultsForWhatCannotBeReadAndOneConsoleLine) {
  // Starts from the defaults, so a case names just the fields its file manages to change.
  const auto with = [](auto change) {
    Settings s;
    change(s);
    return s;
  };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    Settings expected;
    const char* said;  // nullptr: nothing printed; else a part of the one line
  };
  // The returned function owns a copy of the content, since it is called long after this argument
  // is gone.
  const auto text = [](std::string content) {
    return [content](const fs::path& path) { test::writeFile(path, bytesOf(content)); };
  };
  std::string binary = "\x89PNG\r\n\x1a\n";
  // The explicit lengths here and below keep the NUL bytes; a plain C string would end at the
  // first one.
  binary += std::string("\0\0\0\rIHDR\0\0\x02\x80", 12);
  // The setting shares its line with the bytes before it, so it must be lost with them.
  binary += std::string("\xff\xfe\x00\x01music_volume=30", 19);
  std::string huge = "effects_volume=20\n";
  while (huge.size() <= kSettingsReadLimit) huge += "# a comment to fill the file up\n";
  // The loop stops once the text is past the limit, so this line begins beyond what is read and
  // must have no effect, while the volume at the top still counts.
  huge += "music_volume=30\n";

  const std::vector<Case> cases = {
      {"missing", [](const fs::path&) {}, Settings{}, nullptr},
      {"empty", text(""), Settings{}, nullptr},
      {"blank lines, comments, spaces and CRLF", text("\r\n; old\n  music_volume = 30 \r\n#\n"),
       with([](Settings& s) { s.musicVolume = 30; }), nullptr},
      {"volumes between steps are moved to the nearest",
       text("music_volume=35\neffects_volume=4\n"), with([](Settings& s) {
         // 35 lies halfway between 30 and 40 and goes up; 4 is nearer to 0 than to 10.
         s.musicVolume = 40;
         s.effectsVolume = 0;
       }),
       nullptr},
      {"truncated within a value", text("music_volume=30\nfullscreen=true\neffects_volume=5"),
       with([](Settings& s) {
         // The last line has no newline, so its 5 might be the start of 50. It is dropped and the
         // effects volume stays at 100.
         s.musicVolume = 30;
         s.fullscreen = true;
       }),
       "line 3: cut off"},
      {"truncated within a key", text("effects_volume=60\nmusic_vol"),
       with([](Settings& s) { s.effectsVolume = 60; }), "line 2: cut off"},
      {"unknown keys", text("volume=50\nmusic_volume=20\n[display]\nfullscreen=true\n"),
       with([](Settings& s) {
         // The [display] line is the "1 more": it counts as a fault, yet the line after it is
         // still read.
         s.musicVolume = 20;
         s.fullscreen = true;
       }),
       "line 1: unknown setting \"volume\" (and 1 more)"},
      {"out of range", text("music_volume=150\neffects_volume=-10\nfullscreen=true\n"),
       with([](Settings& s) { s.fullscreen = true; }), "music_volume is out of range"},
      {"not numbers", text("music_volume=loud\neffects_volume=30%\nfullscreen=yes\n"), Settings{},
       "music_volume is not a number"},
      {"no value", text("music_volume=\neffects_volume=70\n"),
       with([](Settings& s) { s.effectsVolume = 70; }), "music_volume has no value"},
      {"a number too large for any integer", text("music_volume=99999999999999999999999\n"),
       Settings{}, "out of range"},
      {"binary with NUL bytes", text(binary), Settings{}, "not text"},
      {"a good line among bytes that are not text",
       text(std::string("\xc3\x28\n\0\0\n", 6) + "effects_volume=20\n"),
       with([](Settings& s) { s.effectsVolume = 20; }), "line 1: not text (and 1 more)"},
      {"huge: only the first 64 KiB are read", text(huge),
       with([](Settings& s) { s.effectsVolume = 20; }), "longer than 64 KiB"},
      {"window kept whole", text("window_x=-10\nwindow_y=0\nwindow_width=800\nwindow_height=450\n"),
       with([](Settings& s) {
         s.window = WindowGeometry{-10, 0, 800, 450};
       }),
       nullptr},
      {"window with a part missing", text("window_x=10\nwindow_y=20\nwindow_width=800\n"),
       Settings{}, "the window's place lacks"},
      {"window with a part unusable",
       text("window_x=10\nwindow_y=20\nwindow_width=0\nwindow_height=450\nmusic_volume=10\n"),
       with([](Settings& s) { s.musicVolume = 10; }), "window_width is out of range"},
      {"controls the player changed are kept as they are written",
       text("bind.walk_up = W,Up\nbind.back=Q,PadY\n"), with([](Settings& s) {
         s.bindings = {{"walk_up", "W,Up"}, {"back", "Q,PadY"}};
       }),
       nullptr},
      {"a control line with no inputs or a name that is not one",
       text("bind.walk_up=\nbind.Walk Up=W\nbind.back=Q\n"), with([](Settings& s) {
         // The name with a capital and a space is refused as well, but the message quotes the
         // first fault.
         s.bindings = {{"back", "Q"}};
       }),
       "line 1: bind.walk_up has no inputs"},
      {"directory in place of the file",
       [](const fs::path& path) { fs::create_directories(path / "x"); }, Settings{},
       "not a regular file"},
      {"a pipe in place of the file does not hold the start",
       [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }, Settings{},
       "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A previous case may have left a directory or a pipe at this path, so each case starts from
    // an empty directory.
    fs::remove_all(file.parent_path());
    fs::create_directories(file.parent_path());
    c.make(file);
    // Opening a pipe for reading normally blocks until a writer appears, so a load that did so
    // would hang here.
    EXPECT_EQ(load(), c.expected);
    if (!c.said) {
      EXPECT_TRUE(console.empty()) << console.front();
      continue;
    }
    // The checks below index console[0], so a wrong count must end the test here.
    ASSERT_EQ(console.size(), 1u);
    EXPECT_TRUE(console[0].starts_with("quillmont: settings: ")) << console[0];
    EXPECT_NE(console[0].find(file.string()), std::string::npos) << console[0];
    EXPECT_NE(console[0].find(c.said), std::string::npos) << console[0];
    EXPECT_LT(console[0].size(), 400u) << "one line, of a readable length";
  }
}

TEST_F(SettingsFileTest, AFileThatCannotBeOpenedGivesTheDefaultsAndSaysWhy) {
  ASSERT_TRUE(writeSettingsFile(file, allChanged()).isOk());
  test::FileOpRecorder failingOpen;
  // A non-zero return makes the operation fail with that errno, and 0 lets it go ahead. This works
  // for root too, unlike file permissions.
  failingOpen.inject = [](const FileOp& op) { return op.kind == FileOp::Kind::open ? EACCES : 0; };
  EXPECT_EQ(load(&failingOpen), Settings{});
  ASSERT_EQ(console.size(), 1u);
  EXPECT_NE(console[0].find("Permission denied"), std::string::npos) << console[0];
}

// The same through the file's own permissions, where they hold (not for root).
TEST_F(SettingsFileTest, AFileWithoutReadPermissionGivesTheDefaultsAndSaysWhy) {
  ASSERT_TRUE(writeSettingsFile(file, allChanged()).isOk());
  ASSERT_EQ(chmod(file.c_str(), 0), 0);
  // Asked after the chmod, because root can still read a file with mode 0 and the load would then
  // succeed.
  if (access(file.c_str(), R_OK) == 0) GTEST_SKIP() << "this user reads files it may not";
  EXPECT_EQ(load(), Settings{});
  ASSERT_EQ(console.size(), 1u);
  EXPECT_NE(console[0].find("Permission denied"), std::string::npos) << console[0];
}

TEST_F(SettingsFileTest, NoFileLocationGivesTheDefaultsSilently) {
  ::testing::internal::CaptureStderr();
  // Called directly because load() passes the fixture's path.
  EXPECT_EQ(loadSettings(std::nullopt).settings, Settings{});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// The file is replaced as a whole: written beside it, synced, renamed over it, and the rename
// made durable; the old file stays until the new one is complete on disk.
TEST_F(SettingsFileTest, WritesGoThroughASyncedTemporaryFileRenamedOverTheOld) {
  fs::create_directories(file.parent_path());
  test::FileOpRecorder recorder;
  ASSERT_TRUE(writeSettingsFile(file, allChanged(), &recorder).isOk());
  EXPECT_EQ(
      recorder.takeDescriptions(),
      (std::vector<std::string>{"open settings.ini.tmp",
                                "write settings.ini.tmp @0 (" +
                                    std::to_string(formatSettings(allChanged()).size()) + " bytes)",
                                "syncAll settings.ini.tmp",
                                "rename settings.ini.tmp to settings.ini", "syncDirectory"}));
  // The description of the last step names no directory, so its path is checked here: the rename
  // changes an entry in the parent directory, and that is the one to sync.
  EXPECT_EQ(recorder.ops.back().path, file.parent_path());
}

TEST_F(SettingsFileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  const Settings old = allChanged();
  Settings next;
  next.musicVolume = 50;
  for (FileOp::Kind failing :
       {FileOp::Kind::open, FileOp::Kind::write, FileOp::Kind::syncAll, FileOp::Kind::rename}) {
    SCOPED_TRACE(static_cast<int>(failing));
    // Written without a recorder, so each pass starts from a complete old file whichever step
    // failed before.
    ASSERT_TRUE(writeSettingsFile(file, old).isOk());
    test::FileOpRecorder recorder;
    recorder.inject = [failing](const FileOp& op) { return op.kind == failing ? ENOSPC : 0; };
    const Status status = writeSettingsFile(file, next, &recorder);
    EXPECT_FALSE(status.isOk());
    EXPECT_NE(status.message().find("No space left on device"), std::string::npos)
        << status.message();
    EXPECT_EQ(textOf(file), formatSettings(old));
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
  }
  // A directory sync that fails comes after the rename: the new text is in place, but the
  // write is not known to be durable, and says so.
  test::FileOpRecorder recorder;
  recorder.inject = [](const FileOp& op) {
    return op.kind == FileOp::Kind::syncDirectory ? EIO : 0;
  };
  // The file still holds the old text from the loop, so finding the new text shows that the rename
  // took place. A failed status therefore does not prove that the old settings are still there.
  EXPECT_FALSE(writeSettingsFile(file, next, &recorder).isOk());
  EXPECT_EQ(textOf(file), formatSettings(next));
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(SettingsFileTest, ATemporaryFileLeftByACrashIsTakenOverAndADirectoryInTheWayFails) {
  fs::create_directories(file.parent_path());
  // The leftover has different text, so the exact comparison below would show any of it that
  // survived.
  test::writeFile(file.string() + ".tmp", bytesOf("music_volume=1"));
  ASSERT_TRUE(writeSettingsFile(file, allChanged()).isOk());
  EXPECT_EQ(textOf(file), formatSettings(allChanged()));
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));

  fs::remove(file);
  // A file cannot be renamed over a directory, so the write must fail, leave the directory's
  // contents alone and clear away its temporary file.
  fs::create_directories(file / "inside");
  EXPECT_FALSE(writeSettingsFile(file, allChanged()).isOk());
  EXPECT_TRUE(fs::is_directory(file / "inside"));
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

}  // namespace
}  // namespace qm

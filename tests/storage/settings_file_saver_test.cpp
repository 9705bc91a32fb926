#include "storage/settings_file_saver.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "storage/settings_file.h"
#include "storage_test_support.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

Settings music(int volume) {
  Settings s;
  s.musicVolume = volume;
  return s;
}

int linesIn(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A saver whose writes are kept in memory (they run on the saver's thread), on a manual clock.
class SettingsFileSaverTest : public ::testing::Test {
 protected:
  // What has been written so far, once the writes handed over have finished.
  std::vector<int> written() {
    saver->waitForWrites();
    std::lock_guard lock(mutex);
    return writes;
  }

  void pumpTo(Duration at) { loop.pump(clock, at - clock.now()); }

  ManualClock clock;
  EventLoop loop{clock};
  std::mutex mutex;
  std::vector<int> writes;  // the music volume of each write
  Status result = Status::ok();
  std::unique_ptr<SettingsFileSaver> saver = std::make_unique<SettingsFileSaver>(
      [this](const Settings& s) {
        std::lock_guard lock(mutex);
        writes.push_back(s.musicVolume);
        return result;
      },
      loop);
};

// A write that has not begun when a newer one is handed over is dropped for it, so the tests wait
// for each write they count before the next.
TEST_F(SettingsFileSaverTest, AtMostOneWriteASecondAndTheLastChangeIsTheOneWritten) {
  saver->saveSettings(music(10));
  EXPECT_EQ(written(), std::vector<int>{10}) << "a first change is written at once";

  pumpTo(200ms);
  saver->saveSettings(music(20));
  pumpTo(500ms);
  saver->saveSettings(music(30));
  pumpTo(999ms);
  EXPECT_EQ(written(), std::vector<int>{10}) << "the rest of the second waits";
  pumpTo(1000ms);
  EXPECT_EQ(written(), (std::vector<int>{10, 30}));

  // A change soon after that write waits for its own second.
  pumpTo(1500ms);
  saver->saveSettings(music(40));
  pumpTo(1999ms);
  EXPECT_EQ(written(), (std::vector<int>{10, 30}));
  pumpTo(2000ms);
  EXPECT_EQ(written(), (std::vector<int>{10, 30, 40}));

  // After a quiet second, the next change goes at once again.
  pumpTo(5000ms);
  saver->saveSettings(music(50));
  EXPECT_EQ(written(), (std::vector<int>{10, 30, 40, 50}));
  pumpTo(10s);
  EXPECT_EQ(written(), (std::vector<int>{10, 30, 40, 50})) << "nothing is written twice";
}

TEST_F(SettingsFileSaverTest, WhatWaitsIsWrittenAtExitWithoutWaitingForTheSecond) {
  saver->saveSettings(music(10));
  EXPECT_EQ(written(), std::vector<int>{10});
  pumpTo(100ms);
  saver->saveSettings(music(20));
  saver->saveSettings(music(70));
  saver.reset();  // as at exit: the clock has not moved on
  EXPECT_EQ(writes, (std::vector<int>{10, 70}));
}

TEST_F(SettingsFileSaverTest, FlushWritesWhatWaitsAndTheIntervalStartsAgainFromIt) {
  saver->saveSettings(music(10));
  EXPECT_EQ(written(), std::vector<int>{10});
  pumpTo(300ms);
  saver->saveSettings(music(20));
  saver->flush();
  EXPECT_EQ(written(), (std::vector<int>{10, 20}));
  pumpTo(600ms);
  saver->saveSettings(music(30));
  pumpTo(1299ms);
  EXPECT_EQ(written(), (std::vector<int>{10, 20}));
  pumpTo(1300ms);
  EXPECT_EQ(written(), (std::vector<int>{10, 20, 30}));
}

TEST_F(SettingsFileSaverTest, FailedWritesAreLoggedOnceUntilOneSucceedsAndTheGameGoesOn) {
  result = Status::failure("cannot open settings.ini.tmp: No space left on device");
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) {
    saver->saveSettings(music(10 * i));
    saver->waitForWrites();
    pumpTo(clock.now() + 2s);
  }
  saver->waitForWrites();
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(saver->failedWrites(), 3u);
  EXPECT_EQ(linesIn(log), 1) << log;
  EXPECT_NE(log.find("quillmont: cannot save the settings: cannot open settings.ini.tmp"),
            std::string::npos)
      << log;

  // A write that works ends the run of failures: the next failure is news again.
  ::testing::internal::CaptureStderr();
  result = Status::ok();
  saver->saveSettings(music(40));
  saver->waitForWrites();
  pumpTo(clock.now() + 2s);
  result = Status::failure("cannot sync settings.ini.tmp: Input/output error");
  saver->saveSettings(music(50));
  saver->waitForWrites();
  log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(linesIn(log), 1) << log;
  EXPECT_EQ(saver->failedWrites(), 4u);
}

TEST_F(SettingsFileSaverTest, WithoutAHomeEveryWriteFailsAndThatIsSaidOnce) {
  SettingsFileSaver homeless(std::nullopt, loop);
  ::testing::internal::CaptureStderr();
  homeless.saveSettings(music(10));
  homeless.flush();
  pumpTo(5s);
  homeless.saveSettings(music(20));
  homeless.flush();
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(homeless.failedWrites(), 2u);
  EXPECT_EQ(linesIn(log), 1) << log;
  EXPECT_NE(log.find("no home directory"), std::string::npos) << log;
}

// The whole way: the settings holder's changes reach the file, and the next run reads them.
TEST(SettingsFileSaverFileTest, ChangesReachTheFileAndTheNextRunReadsThemBack) {
  test::TempDir dir;
  const fs::path file = dir / "config/quillmont/settings.ini";
  ManualClock clock;
  EventLoop loop(clock);
  {
    SettingsFileSaver saver(file, loop);
    SettingsBloc settings(loadSettings(file).settings, saver, loop);
    settings.add(settings::SetMusicVolume{30});
    settings.add(settings::SetFullscreen{true});
    loop.runDue();
    saver.waitForWrites();
    EXPECT_EQ(readSettingsFile(file).settings.musicVolume, 30) << "the first change at once";
    loop.pump(clock, 100ms);
    settings.add(settings::SetWindowGeometry{{40, 30, 1024, 576}});
    loop.runDue();
  }
  const SettingsRead next = readSettingsFile(file);
  EXPECT_EQ(next.problem, "");
  Settings expected;
  expected.musicVolume = 30;
  expected.fullscreen = true;
  expected.window = WindowGeometry{40, 30, 1024, 576};
  EXPECT_EQ(next.settings, expected) << next.settings.toString();
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

}  // namespace
}  // namespace qm

// A save that does not reach the disk is undone and told, with why and what the slot still holds:
// through the real store, with errors injected into its file operations, a real file-size limit,
// and a system that cannot start threads.

#include <gtest/gtest.h>

#include <cerrno>

#include "file_op_recorder.h"
#include "platform/core/event_loop.h"
#include "state/global_bloc.h"
#include "storage/save_repo.h"
#include "storage/settings_file.h"
#include "storage/settings_file_saver.h"
#include "storage/store_writer.h"
#include "storage_test_support.h"
#include "support/threads_cannot_start.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
using test::Bytes;
using test::readFile;

namespace fs = std::filesystem;

GameContent savedIn(int slot, const std::string& name, std::int64_t day) {
  GameContent record = test::sampleGame(name, day);
  record.savePosition = slot;
  return record;
}

class SaveFailureTest : public ::testing::Test {
 protected:
  // Opens the repo with the recorder watching, and listens to its outcomes.
  void open() {
    repo = std::make_unique<SaveRepo>(dir.path(), &recorder);
    ASSERT_TRUE(repo->initSync().ok());
    repo->setWriteListener(loop,
                           [this](std::int64_t slot, const std::optional<SaveFailure>& failure) {
                             outcomes.push_back({slot, failure});
                           });
  }
  // Saves and waits for the outcome to be told on the loop.
  void save(int slot, const GameContent& record) {
    repo->saveGame(slot, record);
    repo->flush();
    loop.runDue();
  }

  struct Outcome {
    std::int64_t slot;
    std::optional<SaveFailure> failure;
  };

  test::TempDir dir;
  test::FileOpRecorder recorder;
  ManualClock clock;
  EventLoop loop{clock};
  std::unique_ptr<SaveRepo> repo;
  std::vector<Outcome> outcomes;
};

TEST_F(SaveFailureTest, EachDiskErrorIsUndoneAndToldInWordsWithTheSlotOnDisk) {
  open();
  const GameContent onDisk = savedIn(1, "Ann", 3);
  save(1, onDisk);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].failure) << "a write that reached the disk is told as such";
  const Bytes before = readFile(dir / "game.store");

  const struct {
    FileOp::Kind failing;
    int error;
    SaveProblem problem;
    const char* words;
  } cases[] = {
      {FileOp::Kind::write, ENOSPC, SaveProblem::diskFull, "the disk is full"},
      {FileOp::Kind::write, EDQUOT, SaveProblem::quotaFull, "your disk quota is used up"},
      {FileOp::Kind::write, EROFS, SaveProblem::readOnlyDisk, "read-only disk"},
      {FileOp::Kind::write, EACCES, SaveProblem::notWritable, "not writable"},
      {FileOp::Kind::write, EIO, SaveProblem::diskError, "the disk reported an error"},
      {FileOp::Kind::syncData, EIO, SaveProblem::diskError, "the disk reported an error"},
      {FileOp::Kind::write, EFBIG, SaveProblem::fileTooLarge, "largest size allowed"},
      {FileOp::Kind::write, EMFILE, SaveProblem::other, "Too many open files"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.words));
    outcomes.clear();
    recorder.inject = [&c](const FileOp& op) { return op.kind == c.failing ? c.error : 0; };
    ::testing::internal::CaptureStderr();
    save(1, savedIn(1, "Ann", 4));
    const std::string console = ::testing::internal::GetCapturedStderr();
    recorder.inject = nullptr;

    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].slot, 1);
    ASSERT_TRUE(outcomes[0].failure);
    const SaveFailure& failure = *outcomes[0].failure;
    EXPECT_EQ(failure.problem, c.problem);
    EXPECT_EQ(failure.unsaved, savedIn(1, "Ann", 4));
    EXPECT_EQ(failure.kept, onDisk);
    EXPECT_NE(saveFailureMessage(failure).find(c.words), std::string::npos)
        << saveFailureMessage(failure);
    // Rolled back: the slot and the file are as before, and the console has its one line.
    EXPECT_EQ(repo->getGame(1), onDisk);
    EXPECT_EQ(readFile(dir / "game.store"), before);
    EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1) << console;
  }
  outcomes.clear();
  save(1, savedIn(1, "Ann", 5));
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].failure) << "the disk works again";
}

TEST_F(SaveFailureTest, AFileSizeLimitFailsTheWriteWithoutEndingTheProgram) {
  open();
  save(0, savedIn(0, "Cy", 2));
  const Bytes before = readFile(dir / "game.store");
  outcomes.clear();
  {
    // The limit as `ulimit -f` sets it; SIGXFSZ is ignored as the game ignores it at start.
    test::FileSizeLimit limit(before.size() + 10);
    ::testing::internal::CaptureStderr();
    save(0, savedIn(0, "Cy", 3));
    (void)::testing::internal::GetCapturedStderr();
  }
  ASSERT_EQ(outcomes.size(), 1u);
  ASSERT_TRUE(outcomes[0].failure);
  EXPECT_EQ(outcomes[0].failure->problem, SaveProblem::fileTooLarge);
  EXPECT_EQ(saveFailureMessage(*outcomes[0].failure),
            "Your game could not be saved: the save file has reached the largest size allowed. It "
            "is kept as it was at the shop on day 2.");
  EXPECT_EQ(readFile(dir / "game.store"), before) << "the part written past the limit is cut";
  EXPECT_EQ(repo->getGame(0), savedIn(0, "Cy", 2));
}

TEST_F(SaveFailureTest, ANewGameOverAFullDiskIsToldAsNotKeptAtAll) {
  open();
  outcomes.clear();
  recorder.inject = [](const FileOp& op) { return op.kind == FileOp::Kind::write ? ENOSPC : 0; };
  ::testing::internal::CaptureStderr();
  GlobalBloc bloc(*repo, loop);
  bloc.add(global::SetName{"Di"});
  bloc.add(global::SetDifficulty{Difficulty::simple});
  bloc.add(global::SetSavePosition{2});
  loop.runDue();
  repo->flush();
  loop.runDue();
  (void)::testing::internal::GetCapturedStderr();
  ASSERT_EQ(outcomes.size(), 1u);
  ASSERT_TRUE(outcomes[0].failure);
  EXPECT_EQ(saveFailureMessage(*outcomes[0].failure),
            "Your game could not be saved: the disk is full. Nothing of it is kept yet.");
  EXPECT_EQ(outcomes[0].failure->unsaved, bloc.state().gameContent);
  EXPECT_FALSE(repo->getGame(2));
}

TEST_F(SaveFailureTest, ASaveWhileTheStoreIsNotOpenIsAFailureWithItsReason) {
  // The saves folder lies inside a file: it can never be made.
  test::writeFile(dir / "file", {});
  SaveRepo unopened(dir / "file/saves");
  const StoreStatus status = unopened.initSync();
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.problem, SaveProblem::folderMissing);
  EXPECT_EQ(status.directory, dir / "file/saves");
  std::vector<SaveFailure> failures;
  unopened.setWriteListener(loop, [&](std::int64_t, const std::optional<SaveFailure>& failure) {
    ASSERT_TRUE(failure) << "a save that was not written is never told as saved";
    failures.push_back(*failure);
  });
  unopened.saveGame(0, savedIn(0, "Ed", 1));
  loop.runDue();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].problem, SaveProblem::folderMissing);
  EXPECT_FALSE(failures[0].kept);
}

TEST_F(SaveFailureTest, TheReasonTheStoreCouldNotOpenNamesTheProblem) {
  const struct {
    int error;
    SaveProblem problem;
  } cases[] = {{EACCES, SaveProblem::notWritable},
               {EROFS, SaveProblem::readOnlyDisk},
               {ENOSPC, SaveProblem::diskFull}};
  for (const auto& c : cases) {
    test::FileOpRecorder failing;
    failing.inject = [&c](const FileOp& op) { return op.kind == FileOp::Kind::open ? c.error : 0; };
    SaveRepo unopened(dir.path(), &failing);
    const StoreStatus status = unopened.initSync();
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.problem, c.problem) << status.message;
    EXPECT_EQ(status.directory, dir.path());
  }
  SaveRepo noFolder{fs::path()};
  EXPECT_EQ(noFolder.initSync().problem, SaveProblem::noFolder);
}

// No thread can be started: the store opens and writes on the caller's thread instead, each
// write on disk before saveGame returns; one console line says so.
TEST_F(SaveFailureTest, WithoutThreadsTheStoreOpensAndWritesOnTheCallersThread) {
  test::ThreadsCannotStart noThreads;
  SaveRepo repo(dir.path());
  std::optional<StoreStatus> opened;
  ::testing::internal::CaptureStderr();
  repo.init(loop, [&](const StoreStatus& status) { opened = status; });
  loop.runDue();
  ASSERT_TRUE(opened && opened->ok());
  repo.saveGame(1, savedIn(1, "Fi", 2));
  const std::string console = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(readFile(dir / "game.store"), test::gameFrame(1, savedIn(1, "Fi", 2)))
      << "written before saveGame returned";
  EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 2) << console;
  EXPECT_NE(console.find("cannot start a thread to open the saves"), std::string::npos);
  EXPECT_NE(console.find("cannot start the save writer thread"), std::string::npos);
}

TEST(SettingsWithoutThreads, AreWrittenOnTheCallersThread) {
  test::TempDir dir;
  const fs::path file = dir / "quillmont/settings.ini";
  ManualClock clock;
  EventLoop loop(clock);
  test::ThreadsCannotStart noThreads;
  SettingsFileSaver saver(file, loop);
  Settings changed;
  changed.musicVolume = 40;
  ::testing::internal::CaptureStderr();
  saver.saveSettings(changed);
  const std::string console = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(readSettingsFile(file).settings, changed) << "written before saveSettings returned";
  EXPECT_NE(console.find("cannot start the settings writer thread"), std::string::npos) << console;
}

// A settings file that is there but cannot be read may hold the player's settings: the game
// starts with the defaults, says so once, and never writes over it.
TEST(UnreadableSettings, AreLeftAsTheyAre) {
  test::TempDir dir;
  const fs::path file = dir / "quillmont/settings.ini";
  Settings players;
  players.musicVolume = 10;
  ASSERT_TRUE(writeSettingsFile(file, players).isOk());
  const Bytes before = readFile(file);

  const struct {
    const char* what;
    FileOp::Kind failing;
    int error;
  } cases[] = {{"no permission", FileOp::Kind::open, EACCES},
               {"a read error", FileOp::Kind::read, EIO}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::FileOpRecorder failing;
    failing.inject = [&c](const FileOp& op) { return op.kind == c.failing ? c.error : 0; };
    ::testing::internal::CaptureStderr();
    const SettingsRead read = loadSettings(file, &failing);
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(read.unreadable);
    EXPECT_EQ(read.settings, Settings{});
    EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1) << console;
    EXPECT_NE(console.find("leaves the file as it is"), std::string::npos) << console;
  }
  // As the game wires it: the saver of a run that could not read the file writes nothing.
  ManualClock clock;
  EventLoop loop(clock);
  {
    SettingsFileSaver saver(file, loop, SettingsFileSaver::FileUse::leaveAlone);
    Settings changed;
    changed.effectsVolume = 20;
    saver.saveSettings(changed);
    saver.flush();
  }
  EXPECT_EQ(readFile(file), before);

  // A missing file, or one with a line the game cannot use, is readable: the game writes it.
  EXPECT_FALSE(loadSettings(dir / "missing.ini").unreadable);
  test::writeFile(dir / "odd.ini", Bytes{'x', '\n'});
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(loadSettings(dir / "odd.ini").unreadable);
  (void)::testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace qm

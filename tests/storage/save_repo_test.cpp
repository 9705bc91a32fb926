#include "storage/save_repo.h"

#include <gtest/gtest.h>

#include "platform/core/event_loop.h"
#include "state/global_bloc.h"
#include "storage_test_support.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
using test::Bytes;
using test::readFile;
using test::writeFile;

namespace fs = std::filesystem;

// A record as the game saves it in `slot`: its savePosition is that slot.
GameContent savedIn(int slot, const std::string& name) {
  GameContent record = test::sampleGame(name);
  record.savePosition = slot;
  return record;
}

class SaveRepoTest : public ::testing::Test {
 protected:
  // Starts opening on the background thread and runs the loop until `done` has been called.
  StoreStatus initAndWait(SaveRepo& repo) {
    std::optional<StoreStatus> reported;
    repo.init(loop, [&](const StoreStatus& status) { reported = status; });
    while (!reported) {
      if (!loop.waitForForeignTask(10s)) ADD_FAILURE() << "opening never reported";
    }
    return *reported;
  }

  test::TempDir dir;
  ManualClock clock;
  EventLoop loop{clock};
};

TEST_F(SaveRepoTest, FirstRunHasThreeEmptySlots) {
  SaveRepo repo(dir / "fresh");
  const StoreStatus status = initAndWait(repo);
  ASSERT_TRUE(status.ok()) << status.message;
  EXPECT_TRUE(repo.status().ok());
  for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(repo.getGame(slot)) << slot;
  EXPECT_TRUE(fs::exists(dir / "fresh/game.store"));
}

TEST_F(SaveRepoTest, SavedRecordReadsBackAtOnceAndAfterRestart) {
  const GameContent record = test::sampleGame("Ann");
  {
    SaveRepo repo(dir.path());
    ASSERT_TRUE(initAndWait(repo).ok());
    repo.saveGame(1, record);
    EXPECT_EQ(repo.getGame(1), record);  // before the write has necessarily happened
    EXPECT_FALSE(repo.getGame(0));
  }  // the repo finishes its writes as it goes
  SaveRepo restarted(dir.path());
  ASSERT_TRUE(initAndWait(restarted).ok());
  EXPECT_EQ(restarted.getGame(1), record);
}

TEST_F(SaveRepoTest, SavingSlotZeroTwiceLeavesOneEntryWithTheSecondRecord) {
  {
    SaveRepo repo(dir.path());
    ASSERT_TRUE(repo.initSync().ok());
    repo.saveGame(0, savedIn(0, "first"));
    repo.saveGame(0, savedIn(0, "second"));
    EXPECT_EQ(repo.getGame(0), savedIn(0, "second"));
    repo.flush();
  }
  std::unique_ptr<Store> store;
  ASSERT_TRUE(test::openGameStore(dir.path(), store).isOk());
  EXPECT_EQ(store->keys(), std::vector<Key>{Key{"0"}});
  EXPECT_EQ(test::slotOf(*store, 0), savedIn(0, "second"));
  EXPECT_EQ(store->deletedCount(), 1u);
}

TEST_F(SaveRepoTest, SlotChosenThroughGlobalBlocIsReadBackAfterARestart) {
  GameContent expected("Bob");
  expected.difficulty = Difficulty::tough;
  expected.savePosition = 2;
  {
    SaveRepo repo(dir.path());
    ASSERT_TRUE(repo.initSync().ok());
    GlobalBloc bloc(repo, loop);
    bloc.add(global::SetName{"Bob"});
    bloc.add(global::SetDifficulty{Difficulty::tough});
    bloc.add(global::SetSavePosition{2});
    loop.runDue();
    ASSERT_EQ(bloc.state().gameContent, expected);
  }  // the repo finishes its writes as it goes
  SaveRepo restarted(dir.path());
  ASSERT_TRUE(restarted.initSync().ok());
  EXPECT_EQ(restarted.getGame(2), expected);
  EXPECT_FALSE(restarted.getGame(0));
  EXPECT_FALSE(restarted.getGame(1));
}

TEST_F(SaveRepoTest, WhenReadyWaitsForOpeningThenRunsOnTheLoop) {
  SaveRepo repo(dir.path());
  std::vector<std::string> calls;
  repo.init(loop, [&](const StoreStatus&) { calls.push_back("done"); });
  repo.whenReady(
      [&](const StoreStatus& s) { calls.push_back(s.ok() ? "early ok" : "early failed"); });
  while (calls.empty()) ASSERT_TRUE(loop.waitForForeignTask(10s));
  EXPECT_EQ(calls, (std::vector<std::string>{"done", "early ok"}));

  repo.whenReady([&](const StoreStatus&) { calls.push_back("late"); });
  EXPECT_EQ(calls.size(), 2u);  // posted, not called from inside whenReady
  loop.drainMicrotasks();
  EXPECT_EQ(calls.back(), "late");
}

TEST_F(SaveRepoTest, StoreThatFailsToOpenIsNeverWritten) {
  const Bytes good = test::gameFrame(0, test::sampleGame("A"));
  const Bytes logBytes = test::concat({good, test::frameAround({7, 0, 0})});
  writeFile(dir / "game.store", logBytes);
  SaveRepo repo(dir.path());
  ::testing::internal::CaptureStderr();
  const StoreStatus status = initAndWait(repo);
  const std::string console = ::testing::internal::GetCapturedStderr();
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(repo.status().code, StoreStatus::Code::failed);
  EXPECT_NE(status.message.find("offset " + std::to_string(good.size())), std::string::npos)
      << status.message;
  EXPECT_EQ(console, "");  // reported to `done`, whose owner logs it: one line, not two

  repo.saveGame(0, test::sampleGame("ignored"));
  repo.flush();
  EXPECT_FALSE(repo.getGame(0));
  EXPECT_EQ(readFile(dir / "game.store"), logBytes);
}

TEST_F(SaveRepoTest, NoDocumentsDirectoryFailsTheInit) {
  SaveRepo repo{fs::path()};
  const StoreStatus status = repo.initSync();
  EXPECT_EQ(status.code, StoreStatus::Code::failed);
  EXPECT_EQ(status.message, "there is no application documents directory");
}

TEST_F(SaveRepoTest, FailedWriteBringsBackTheSlotAsOnDisk) {
  SaveRepo repo(dir.path());
  ASSERT_TRUE(repo.initSync().ok());
  repo.saveGame(0, savedIn(0, "other"));
  repo.saveGame(1, test::sampleGame("on disk"));
  repo.flush();
  const Bytes before = readFile(dir / "game.store");

  std::string console;
  {
    // No room left in the log. (The captured console lines go to a file too: they fit.)
    test::FileSizeLimit full(before.size());
    ::testing::internal::CaptureStderr();
    repo.saveGame(1, test::sampleGame("lost 1"));
    repo.saveGame(1, test::sampleGame("lost 2"));
    repo.saveGame(2, savedIn(2, "lost 3"));
    // (What getGame answers in between depends on how far the writer got; only the end is fixed.)
    repo.flush();
    console = ::testing::internal::GetCapturedStderr();
  }
  // Both failed writes of slot 1 are undone to what the file holds, not to the first lost record.
  EXPECT_EQ(repo.getGame(1), test::sampleGame("on disk"));
  EXPECT_FALSE(repo.getGame(2));
  EXPECT_EQ(readFile(dir / "game.store"), before);
  // One line per failed write.
  EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 3) << console;
  EXPECT_NE(console.find("cannot save \"1\""), std::string::npos) << console;

  repo.saveGame(2, savedIn(2, "fine again"));
  repo.flush();
  EXPECT_EQ(repo.getGame(2), savedIn(2, "fine again"));
}

TEST_F(SaveRepoTest, NameThatIsNotUtf8NeverLocksTheOtherSlots) {
  {
    SaveRepo repo(dir.path());
    ASSERT_TRUE(repo.initSync().ok());
    repo.saveGame(0, savedIn(0, "A"));
    repo.saveGame(1, test::sampleGame("B"));
    repo.saveGame(1, test::sampleGame("B, later"));
    ::testing::internal::CaptureStderr();
    repo.saveGame(1, test::sampleGame("\xFF\xFE"));
    repo.saveGame(2, savedIn(2, "Jo\xE2\x82"));
    const std::string console = ::testing::internal::GetCapturedStderr();
    // Refused at once: the slots never show what could not be kept.
    EXPECT_EQ(repo.getGame(1), test::sampleGame("B, later"));
    EXPECT_FALSE(repo.getGame(2));
    EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 2) << console;
    EXPECT_NE(console.find("cannot save \"2\": the value would not read back: a text is not "
                           "valid UTF-8"),
              std::string::npos)
        << console;
    repo.flush();
  }
  SaveRepo restarted(dir.path());
  const StoreStatus status = restarted.initSync();
  ASSERT_TRUE(status.ok()) << status.message;
  EXPECT_EQ(restarted.getGame(0), savedIn(0, "A"));
  EXPECT_EQ(restarted.getGame(1), test::sampleGame("B, later"));
  EXPECT_FALSE(restarted.getGame(2));
}

TEST_F(SaveRepoTest, LoadedRecordIsSavedBackToTheSlotItCameFrom) {
  // Records copied between slots or games, or made by hand, may name any slot or none.
  GameContent namesSlotTwo = test::sampleGame("in 0, says 2");
  namesSlotTwo.savePosition = 2;
  GameContent namesNoSlot = test::sampleGame("in 1, says nothing");
  namesNoSlot.savePosition.reset();
  GameContent namesSlotNine = test::sampleGame("in 2, says 9");
  namesSlotNine.savePosition = 9;
  writeFile(dir / "game.store",
            test::concat({test::gameFrame(0, namesSlotTwo), test::gameFrame(1, namesNoSlot),
                          test::gameFrame(2, namesSlotNine)}));

  SaveRepo repo(dir.path());
  ASSERT_TRUE(repo.initSync().ok());
  GlobalBloc bloc(repo, loop);
  for (int slot = 0; slot < 3; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const std::optional<GameContent> loaded = repo.getGame(slot);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->savePosition, slot);
    // Every saving event writes it back where it was found, and nowhere else.
    const auto others = std::pair{repo.getGame((slot + 1) % 3), repo.getGame((slot + 2) % 3)};
    bloc.add(global::LoadGame{*loaded});
    bloc.add(global::ChangeStage{GameStage::tower});
    bloc.add(global::DayPass{});
    loop.runDue();
    ASSERT_TRUE(repo.getGame(slot));
    EXPECT_EQ(repo.getGame(slot)->day, loaded->day + 1);
    EXPECT_EQ(repo.getGame((slot + 1) % 3), others.first);
    EXPECT_EQ(repo.getGame((slot + 2) % 3), others.second);
  }
}

TEST(SaveRepoDeathTest, ReadingBeforeOpeningIsAProgrammingError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SaveRepo repo(fs::path("/never/opened"));  // no directory: the dying child would leave it behind
  EXPECT_DEATH((void)repo.getGame(0), "wait for whenReady");
}

}  // namespace
}  // namespace qm

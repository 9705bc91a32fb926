// The order in which the store hands its work to the disk, seen through a FileObserver: a save
// counts only once its frame is synced, a compaction switches logs only once the new one is on
// disk, and a failure at any of these steps fails the save it belongs to.

#include <gtest/gtest.h>

#include "file_op_recorder.h"
#include "storage_test_support.h"

namespace qm {
namespace {

using test::Bytes;
using test::concat;
using test::readFile;
using Ops = std::vector<std::string>;

namespace fs = std::filesystem;

// The default day has to agree with sampleGame's own, because tests compare what game("A") stored
// with sampleGame("A").
Value game(const std::string& name, std::int64_t day = 3) {
  return gameContentValue(test::sampleGame(name, day));
}

class DurabilityTest : public ::testing::Test {
 protected:
  void SetUp() override { openStore(); }

  // The old store is closed first, so the directory is never held by two stores at once.
  void openStore() {
    store.reset();
    const Status status =
        Store::open(dir.path(), "Game", test::gameCodec(), checkGameValue, store, &recorder);
    ASSERT_TRUE(status.isOk()) << status.message();
    recorder.takeDescriptions();  // what opening did is not what these tests look at
  }

  // Slots 0, 1 and 2, then `overwrites` more saves going round the slots; all must succeed.
  void saveRounds(int overwrites) {
    // Save i goes to slot i % 3 with day i, so the first three fill the slots and each later one
    // supersedes a frame. After saveRounds(60) the slots hold days 60, 61 and 62 and 60 frames are
    // superseded; the next put makes that 61 and starts a compaction.
    for (int i = 0; i < 3 + overwrites; ++i) {
      ASSERT_TRUE(
          store->put(Key{std::to_string(i % 3)}, game("P" + std::to_string(i % 3), i)).isOk());
    }
  }

  // Fails every operation of `kind` with `error` from now on.
  void failEvery(FileOp::Kind kind, int error) {
    // Captures by value since the injector outlives this call: it stays in force until a test
    // replaces it or sets inject to nullptr.
    recorder.inject = [kind, error](const FileOp& op) { return op.kind == kind ? error : 0; };
  }

  std::string write(std::uint64_t at, const Bytes& frame, const std::string& file = "game.store") {
    return "write " + file + " @" + std::to_string(at) + " (" + std::to_string(frame.size()) +
           " bytes)";
  }

  // Members are destroyed in reverse order, so the store goes before the recorder it points to and
  // before its directory.
  test::TempDir dir;
  test::FileOpRecorder recorder;
  std::unique_ptr<Store> store;
};

TEST_F(DurabilityTest, EachFrameIsSyncedBeforeTheNextIsWritten) {
  const Bytes a = test::gameFrame(0, test::sampleGame("A"));
  const Bytes b = test::gameFrame(1, test::sampleGame("B"));
  ASSERT_TRUE(store->put(Key{"0"}, game("A")).isOk());
  ASSERT_TRUE(store->put(Key{"1"}, game("B")).isOk());
  EXPECT_EQ(recorder.takeDescriptions(),
            (Ops{write(0, a), "syncData game.store", write(a.size(), b), "syncData game.store"}));
}

TEST_F(DurabilityTest, CompactionSyncsTheNewLogThenRenamesItThenSyncsTheDirectory) {
  saveRounds(60);
  recorder.takeDescriptions();
  const std::uint64_t end = store->logLength();
  const Bytes last = test::gameFrame(0, test::sampleGame("P0", 63));
  ASSERT_TRUE(store->put(Key{"0"}, game("P0", 63)).isOk());
  // Live frames are copied in log order, not slot order: slot 1 from day 61, slot 2 from day 62,
  // then the frame just appended for slot 0.
  const Bytes compacted = concat({test::gameFrame(1, test::sampleGame("P1", 61)),
                                  test::gameFrame(2, test::sampleGame("P2", 62)), last});
  EXPECT_EQ(recorder.takeDescriptions(),
            (Ops{write(end, last), "syncData game.store", "open game.storec",
                 write(0, compacted, "game.storec"), "syncData game.storec",
                 "rename game.storec to game.store", "syncDirectory"}));

  // Later frames go to the new log, through the handle that wrote it, which is now game.store.
  const std::uint64_t newLog = recorder.ops[recorder.ops.size() - 5].handle;
  ASSERT_TRUE(store->put(Key{"1"}, game("next")).isOk());
  EXPECT_EQ(recorder.takeDescriptions(),
            (Ops{write(compacted.size(), test::gameFrame(1, test::sampleGame("next"))),
                 "syncData game.store"}));
  // newLog was taken fifth from the end of the recorded operations, which is the opening of
  // game.storec among the seven expected above. The same handle here means the log was not
  // reopened after the rename.
  EXPECT_EQ(recorder.ops.back().handle, newLog);
}

TEST_F(DurabilityTest, MessagesAfterACompactionNameTheLog) {
  // The 61st overwrite compacts, so the store now writes through a handle opened as game.storec.
  // The message must give the name the file has had since the rename.
  saveRounds(61);
  failEvery(FileOp::Kind::write, ENOSPC);
  const Status status = store->put(Key{"0"}, game("no room"));
  ASSERT_FALSE(status.isOk());
  EXPECT_EQ(status.message(), "cannot save \"0\": cannot write " + (dir / "game.store").string() +
                                  ": " + std::strerror(ENOSPC));
}

struct FailedStep {
  const char* what;
  FileOp::Kind kind;
  int error;
};

TEST_F(DurabilityTest, FailedWriteOrSyncFailsThePutAndLeavesTheSlotAsItWas) {
  const FailedStep steps[] = {
      {"write, disk full", FileOp::Kind::write, ENOSPC},
      {"write, I/O error", FileOp::Kind::write, EIO},
      {"sync, I/O error", FileOp::Kind::syncData, EIO},
      {"sync, disk full", FileOp::Kind::syncData, ENOSPC},
  };
  ASSERT_TRUE(store->put(Key{"0"}, game("kept")).isOk());
  const Bytes before = readFile(dir / "game.store");
  for (const FailedStep& step : steps) {
    SCOPED_TRACE(step.what);
    recorder.takeDescriptions();
    failEvery(step.kind, step.error);
    // In the two sync rounds the whole frame is already in the file when the error comes, so the
    // put has to cut it off again. Otherwise a save reported as failed could turn up at the next
    // opening.
    const Status status = store->put(Key{"0"}, game("lost"));
    ASSERT_FALSE(status.isOk());
    EXPECT_NE(status.message().find(std::strerror(step.error)), std::string::npos)
        << status.message();
    EXPECT_EQ(test::slotOf(*store, 0), test::sampleGame("kept"));
    // The kept frame is still the live one, so a failed replacement must not count it as
    // superseded.
    EXPECT_EQ(store->deletedCount(), 0u);
    EXPECT_EQ(store->logLength(), before.size());
    EXPECT_EQ(readFile(dir / "game.store"), before);
    // Whatever part of the frame reached the file is taken back.
    EXPECT_EQ(recorder.takeDescriptions().back(),
              "truncate game.store to " + std::to_string(before.size()));
  }
  recorder.inject = nullptr;
  ASSERT_TRUE(store->put(Key{"0"}, game("next")).isOk());
  // The new frame directly follows the kept one: the four failed attempts left no gap.
  EXPECT_EQ(readFile(dir / "game.store"),
            concat({before, test::gameFrame(0, test::sampleGame("next"))}));
}

TEST_F(DurabilityTest, FailedDirectorySyncAfterTheSwitchFailsTheSaveUntilARetrySucceeds) {
  saveRounds(60);
  recorder.takeDescriptions();
  failEvery(FileOp::Kind::syncDirectory, EIO);
  Status status = store->put(Key{"0"}, game("P0", 63));
  ASSERT_FALSE(status.isOk());
  EXPECT_NE(status.message().find("cannot sync the directory"), std::string::npos)
      << status.message();
  // The record is in the old log and in the new one, whichever a crash leaves: the store shows it.
  EXPECT_EQ(test::slotOf(*store, 0), test::sampleGame("P0", 63));
  // Zero shows that the switch itself happened: the 61 superseded frames went with the old log,
  // and only the directory sync is still owed.
  EXPECT_EQ(store->deletedCount(), 0u);

  // Every save retries the sync, and fails while it does.
  int attempts = 0;
  recorder.inject = [&](const FileOp& op) {
    if (op.kind != FileOp::Kind::syncDirectory) return 0;
    ++attempts;
    return EIO;
  };
  status = store->put(Key{"1"}, game("second"));
  EXPECT_FALSE(status.isOk());
  EXPECT_EQ(attempts, 1);
  // The recorder skips operations that fail, so the last one seen is the sync of the frame. The
  // record reached the log even though the put reports failure.
  EXPECT_EQ(recorder.takeDescriptions().back(), "syncData game.store");

  recorder.inject = nullptr;
  ASSERT_TRUE(store->put(Key{"2"}, game("third")).isOk());
  const Ops ops = recorder.takeDescriptions();
  // The frame's write and sync, then the directory sync owed since the compaction.
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[1], "syncData game.store");
  EXPECT_EQ(ops[2], "syncDirectory");
  // And once it has succeeded, saves are plain again.
  ASSERT_TRUE(store->put(Key{"2"}, game("fourth")).isOk());
  EXPECT_EQ(recorder.takeDescriptions().size(), 2u);

  store.reset();
  std::unique_ptr<Store> reopened;
  ASSERT_TRUE(test::openGameStore(dir.path(), reopened).isOk());
  EXPECT_EQ(test::slotOf(*reopened, 0), test::sampleGame("P0", 63));
  // This record is there although its put failed: the error meant that the save could not yet be
  // promised to survive a crash, not that it was taken back.
  EXPECT_EQ(test::slotOf(*reopened, 1), test::sampleGame("second"));
  EXPECT_EQ(test::slotOf(*reopened, 2), test::sampleGame("fourth"));
}

TEST_F(DurabilityTest, FailedCompactionBeforeTheSwitchIsOnlyLogged) {
  const FailedStep steps[] = {
      {"copy cannot be created", FileOp::Kind::open, EACCES},
      {"copy cannot be written", FileOp::Kind::write, ENOSPC},
      {"copy cannot be synced", FileOp::Kind::syncData, EIO},
      {"copy cannot be renamed", FileOp::Kind::rename, EXDEV},
  };
  saveRounds(60);
  int round = 0;
  for (const FailedStep& step : steps) {
    SCOPED_TRACE(step.what);
    const Bytes before = readFile(dir / "game.store");
    // Let the put's own frame through, then fail the compaction's step.
    bool framePassed = false;
    // Nothing fails until the first syncData, which belongs to the put's own frame. In the write
    // round this spares the frame's write and hits the copy's; in the sync round it is the second
    // sync that fails.
    recorder.inject = [&](const FileOp& op) {
      if (op.kind == FileOp::Kind::syncData && !framePassed) {
        framePassed = true;
        return 0;
      }
      return framePassed && op.kind == step.kind ? step.error : 0;
    };
    ::testing::internal::CaptureStderr();
    // The frame is already synced in the old log, so the put succeeds without the compaction. The
    // superseded count goes on growing, from 61 to 64 over the four rounds, so each put tries to
    // compact again. Using the round as the day makes each frame different.
    const Status status = store->put(Key{"0"}, game("saved", ++round));
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(status.isOk()) << status.message();
    EXPECT_NE(console.find("cannot compact the save log"), std::string::npos) << console;
    EXPECT_EQ(readFile(dir / "game.store"),
              concat({before, test::gameFrame(0, test::sampleGame("saved", round))}));
  }
  recorder.inject = nullptr;
  ASSERT_TRUE(store->put(Key{"1"}, game("compacted")).isOk());
  // The first compaction that is allowed to finish clears the whole backlog, 65 frames with this
  // put's own.
  EXPECT_EQ(store->deletedCount(), 0u);
}

TEST_F(DurabilityTest, ValueThatWouldNotReadBackIsNeverWritten) {
  ASSERT_TRUE(store->put(Key{"0"}, game("kept")).isOk());
  recorder.takeDescriptions();
  const Bytes before = readFile(dir / "game.store");
  const std::pair<std::string, std::string> names[] = {
      {"a UTF-16 byte order mark", "\xFF\xFE"},
      {"a lone surrogate", "a\xED\xA0\x80"},
      {"a euro sign cut short", "Jo\xE2\x82"},
      {"an emoji cut short", "\xF0\x9F\x98"},
  };
  for (const auto& [what, name] : names) {
    SCOPED_TRACE(what);
    const Status status = store->put(Key{"0"}, game(name));
    ASSERT_FALSE(status.isOk());
    EXPECT_EQ(status.message(),
              "cannot save \"0\": the value would not read back: a text is not valid UTF-8");
    EXPECT_EQ(test::slotOf(*store, 0), test::sampleGame("kept"));
    // No operation at all, not even a truncate: the value is checked before the file is touched.
    EXPECT_EQ(recorder.takeDescriptions(), Ops{});
  }
  EXPECT_EQ(readFile(dir / "game.store"), before);
  const Status longKey = store->put(Key{std::string(256, 'k')}, Value::null());
  EXPECT_FALSE(longKey.isOk());
  EXPECT_NE(longKey.message().find("longer than 255 bytes"), std::string::npos);
  // Reading the log afresh shows that the refused saves left nothing in it that would make opening
  // fail.
  openStore();
  EXPECT_EQ(test::slotOf(*store, 0), test::sampleGame("kept"));
}

}  // namespace
}  // namespace qm

#include "storage/store.h"

#include <gtest/gtest.h>

#include "storage_test_support.h"

namespace qm {
namespace {

using test::Bytes;
using test::concat;
using test::readFile;
using test::writeFile;

namespace fs = std::filesystem;

Value game(const std::string& name, std::int64_t day = 3) {
  return gameContentValue(test::sampleGame(name, day));
}

class StoreTest : public ::testing::Test {
 protected:
  fs::path log() const { return dir / "game.store"; }

  void openStore() {
    store.reset();
    const Status status = test::openGameStore(dir.path(), store);
    ASSERT_TRUE(status.isOk()) << status.message();
  }

  // A fresh log with slots 0, 1 and 2, then `overwrites` more saves going round the slots.
  void saveRounds(int overwrites) {
    for (int i = 0; i < 3 + overwrites; ++i) {
      ASSERT_TRUE(
          store->put(Key{std::to_string(i % 3)}, game("P" + std::to_string(i % 3), i)).isOk());
    }
  }

  test::TempDir dir;
  std::unique_ptr<Store> store;
};

TEST_F(StoreTest, PutIsReadBackAtOnceAndAfterReopening) {
  openStore();
  ASSERT_TRUE(store->put(Key{"1"}, game("Ann")).isOk());
  EXPECT_EQ(*test::slotOf(*store, 1), test::sampleGame("Ann"));
  EXPECT_EQ(readFile(log()), test::gameFrame(1, test::sampleGame("Ann")));
  openStore();
  EXPECT_EQ(*test::slotOf(*store, 1), test::sampleGame("Ann"));
  EXPECT_FALSE(test::slotOf(*store, 0));
}

TEST_F(StoreTest, StoreNameIsLowerCasedAndIntegerKeysWork) {
  auto codec = std::make_shared<ValueCodec>();
  ASSERT_TRUE(Store::open(dir.path(), "Numbers", codec, {}, store).isOk());
  ASSERT_TRUE(store->put(Key{std::uint32_t{7}}, Value::integer(2)).isOk());
  EXPECT_TRUE(fs::exists(dir / "numbers.store"));
  EXPECT_TRUE(fs::exists(dir / "numbers.lock"));
  store.reset();
  ASSERT_TRUE(Store::open(dir.path(), "Numbers", codec, {}, store).isOk());
  ASSERT_TRUE(store->get(Key{std::uint32_t{7}}));
  EXPECT_EQ(*store->get(Key{std::uint32_t{7}})->as<std::int64_t>(), 2);
}

TEST_F(StoreTest, SixtiethOverwriteDoesNotCompact) {
  openStore();
  saveRounds(60);
  EXPECT_EQ(store->deletedCount(), 60u);
  EXPECT_EQ(store->logLength(), readFile(log()).size());
  EXPECT_GT(readFile(log()).size(), 60 * 300u);
}

TEST_F(StoreTest, SixtyFirstOverwriteCompactsToThreeFramesInLogOrder) {
  openStore();
  saveRounds(61);
  EXPECT_EQ(store->deletedCount(), 0u);
  // Overwrites 59, 60 and 61 went to slots 1, 2 and 0: the copy keeps that order.
  const Bytes expected = concat({test::gameFrame(1, test::sampleGame("P1", 61)),
                                 test::gameFrame(2, test::sampleGame("P2", 62)),
                                 test::gameFrame(0, test::sampleGame("P0", 63))});
  EXPECT_EQ(readFile(log()), expected);
  EXPECT_EQ(store->logLength(), expected.size());
  EXPECT_FALSE(fs::exists(dir / "game.storec"));

  // Writing goes on after the compacted frames, and reopening yields the same slots.
  ASSERT_TRUE(store->put(Key{"1"}, game("P1", 64)).isOk());
  openStore();
  EXPECT_EQ(*test::slotOf(*store, 0), test::sampleGame("P0", 63));
  EXPECT_EQ(*test::slotOf(*store, 1), test::sampleGame("P1", 64));
  EXPECT_EQ(*test::slotOf(*store, 2), test::sampleGame("P2", 62));
  EXPECT_EQ(store->deletedCount(), 1u);
}

TEST_F(StoreTest, SupersededFramesFoundWhileOpeningCountTowardsCompaction) {
  openStore();
  saveRounds(60);
  openStore();
  EXPECT_EQ(store->deletedCount(), 60u);
  ASSERT_TRUE(store->put(Key{"2"}, game("new")).isOk());
  EXPECT_EQ(store->deletedCount(), 0u);
  EXPECT_EQ(readFile(log()).size(), store->logLength());
  EXPECT_LT(store->logLength(), 4 * 320u);
}

TEST_F(StoreTest, FailedAppendLeavesLogAndValueAsBefore) {
  openStore();
  ASSERT_TRUE(store->put(Key{"0"}, game("kept")).isOk());
  const Bytes before = readFile(log());
  // Room for part of the next frame only: a torn write that must be taken back.
  for (std::uint64_t room : {std::uint64_t{0}, std::uint64_t{10}}) {
    SCOPED_TRACE("room " + std::to_string(room));
    Status status = Status::ok();
    {
      test::FileSizeLimit limit(before.size() + room);
      status = store->put(Key{"0"}, game("lost"));
    }
    ASSERT_FALSE(status.isOk());
    EXPECT_NE(status.message().find("cannot save \"0\""), std::string::npos) << status.message();
    EXPECT_EQ(readFile(log()), before);
    EXPECT_EQ(*test::slotOf(*store, 0), test::sampleGame("kept"));
    EXPECT_EQ(store->deletedCount(), 0u);
  }
  // The next save lands right after the last good frame.
  ASSERT_TRUE(store->put(Key{"0"}, game("next")).isOk());
  EXPECT_EQ(readFile(log()), concat({before, test::gameFrame(0, test::sampleGame("next"))}));
}

TEST_F(StoreTest, FailedCompactionKeepsTheLogAndTriesAgainLater) {
  openStore();
  saveRounds(60);
  const Bytes before = readFile(log());
  // A directory in the way of game.storec: creating the copy fails.
  fs::create_directory(dir / "game.storec");
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(store->put(Key{"0"}, game("saved anyway")).isOk());
  const std::string console = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(console.find("cannot compact the save log"), std::string::npos) << console;
  EXPECT_EQ(readFile(log()),
            concat({before, test::gameFrame(0, test::sampleGame("saved anyway"))}));
  EXPECT_EQ(store->deletedCount(), 61u);

  fs::remove(dir / "game.storec");
  ASSERT_TRUE(store->put(Key{"1"}, game("then compacted")).isOk());
  EXPECT_EQ(store->deletedCount(), 0u);
  openStore();
  EXPECT_EQ(*test::slotOf(*store, 0), test::sampleGame("saved anyway"));
  EXPECT_EQ(*test::slotOf(*store, 1), test::sampleGame("then compacted"));
}

TEST_F(StoreTest, LockHeldByAnotherProcessFailsTheOpenAndTouchesNothing) {
  test::ChildProcess other({QM_STORAGE_TEST_CHILD, "hold", dir.path().string()});
  ASSERT_EQ(other.readLine(), "open");
  // What a successful open would change: a torn tail to cut and a stale copy to delete.
  const Bytes logBytes = concat({test::gameFrame(0, test::sampleGame("A")), Bytes{9, 9}});
  writeFile(log(), logBytes);
  writeFile(dir / "game.storec", Bytes{1, 2, 3});

  std::unique_ptr<Store> second;
  const Status status = test::openGameStore(dir.path(), second);
  ASSERT_FALSE(status.isOk());
  EXPECT_NE(status.message().find("in use by another running game"), std::string::npos)
      << status.message();
  EXPECT_TRUE(status.isHeldElsewhere());
  EXPECT_EQ(readFile(log()), logBytes);
  EXPECT_EQ(readFile(dir / "game.storec"), (Bytes{1, 2, 3}));

  // Once the other game is gone, the store opens (and is repaired).
  other.closeStdin();
  other.wait();
  ASSERT_TRUE(test::openGameStore(dir.path(), second).isOk());
  EXPECT_TRUE(test::slotOf(*second, 0));
  EXPECT_FALSE(fs::exists(dir / "game.storec"));
}

TEST_F(StoreTest, SecondOpenInTheSameProcessConflictsToo) {
  // flock belongs to the open file description, so the same process opening twice is refused:
  // the game can never end up with two writers on one log.
  openStore();
  std::unique_ptr<Store> second;
  EXPECT_FALSE(test::openGameStore(dir.path(), second).isOk());
  store.reset();
  EXPECT_TRUE(test::openGameStore(dir.path(), second).isOk());
}

}  // namespace
}  // namespace qm

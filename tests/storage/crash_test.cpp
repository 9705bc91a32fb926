// A game killed while saving must come back with whole records: for every slot, one of the records
// that were saved there, never a mix of two and never a store that fails to open.

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <sstream>
#include <thread>

#include "crash_record.h"
#include "storage_test_support.h"

namespace qm {
namespace {

TEST(CrashTest, SaverKilledAtRandomMomentsLeavesWholeRecords) {
  // A killed process loses nothing the kernel already has, whatever the disk: memory lets the
  // saver get through many saves and compactions between kills.
  test::TempDir dir(test::TempDirOn::memory);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMs(0, 80);

  std::array<std::int64_t, 3> confirmed{};  // the latest day each slot was flushed with
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  int kills = 0;
  for (; kills < 20 && std::chrono::steady_clock::now() < deadline; ++kills) {
    test::ChildProcess saver({QM_STORAGE_TEST_CHILD, "save-loop", dir.path().string()},
                             test::ChildStderr::discard);
    // Every fourth kill counts from the start, so it may land while the store is being opened
    // (and repaired); the others count from the first save, however long starting up takes.
    std::string reported;
    if (kills % 4 != 0) reported = saver.readLine() + "\n";
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    saver.killNow();
    const int status = saver.wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status;

    std::istringstream reports(reported + saver.readRest());
    int slot;
    std::int64_t day;
    while (reports >> slot >> day) confirmed[slot] = std::max(confirmed[slot], day);

    std::unique_ptr<Store> store;
    const Status opened = test::openGameStore(dir.path(), store);
    ASSERT_TRUE(opened.isOk()) << "after kill " << kills << ": " << opened.message();
    for (int s = 0; s < 3; ++s) {
      auto game = test::slotOf(*store, s);
      if (confirmed[s] > 0) {
        ASSERT_TRUE(game) << "slot " << s << " lost after kill " << kills;
      }
      if (!game) continue;
      EXPECT_EQ(*game, test::crashRecord(s, game->day)) << "slot " << s << " holds a mix";
      EXPECT_GE(game->day, confirmed[s]) << "slot " << s << " lost a flushed save";
    }
    // Compaction keeps the log short across crashes: at most the put that started an
    // interrupted compaction lies beyond the threshold.
    EXPECT_LE(store->deletedCount(), Store::kCompactAfterDeleted + 1);
  }
  EXPECT_GE(kills, 10);
  // Enough saves that kills also landed around compactions (one per 61 saves).
  const std::int64_t saves = 3 * *std::max_element(confirmed.begin(), confirmed.end());
  EXPECT_GT(saves, 10 * 61) << "the saver hardly saved anything";
  RecordProperty("saves", std::to_string(saves));
}

}  // namespace
}  // namespace qm

// Opening never crashes on a damaged log: thousands of mutated copies of a valid log either open
// or fail cleanly, a failed open leaves the file as it was, and an open that repairs the log keeps
// a copy of what it found. (The fuzz target in fuzz/ does the
// same without bounds where clang is available.)

#include <gtest/gtest.h>

#include <random>

#include "storage_test_support.h"

namespace qm {
namespace {

using test::Bytes;

// Recomputes the checksum of every frame the length fields lead to, so that mutated content
// reaches the decoder instead of ending as a damaged tail.
void rechecksum(Bytes& log) {
  std::size_t pos = 0;
  while (log.size() - pos >= 8) {
    const std::uint32_t length = log[pos] | log[pos + 1] << 8 | log[pos + 2] << 16 |
                                 static_cast<std::uint32_t>(log[pos + 3]) << 24;
    if (length < 8 || length > log.size() - pos) return;
    const std::uint32_t crc = test::zlibCrc(log.data() + pos, length - 4);
    for (int i = 0; i < 4; ++i)
      log[pos + length - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    pos += length;
  }
}

Bytes mutate(Bytes log, std::mt19937& random) {
  auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n)(random);
  };
  auto byte = [&] { return static_cast<std::uint8_t>(pick(255)); };
  const int mutations = 1 + static_cast<int>(pick(2));
  for (int m = 0; m < mutations && !log.empty(); ++m) {
    switch (pick(4)) {
      case 0:  // flip bits
        log[pick(log.size() - 1)] ^= static_cast<std::uint8_t>(1 + pick(254));
        break;
      case 1:  // set a byte to a value decoders care about
        log[pick(log.size() - 1)] =
            std::array<std::uint8_t, 8>{0, 1, 2, 4, 11, 33, 0x80, 0xFF}[pick(7)];
        break;
      case 2:  // truncate
        log.resize(pick(log.size()));
        break;
      case 3: {  // insert a few bytes
        Bytes extra(1 + pick(8));
        for (auto& b : extra) b = byte();
        log.insert(log.begin() + static_cast<std::ptrdiff_t>(pick(log.size())), extra.begin(),
                   extra.end());
        break;
      }
      case 4: {  // delete a few bytes
        const std::size_t at = pick(log.size() - 1);
        log.erase(
            log.begin() + static_cast<std::ptrdiff_t>(at),
            log.begin() + static_cast<std::ptrdiff_t>(std::min(log.size(), at + 1 + pick(8))));
        break;
      }
    }
  }
  if (pick(1) == 0) rechecksum(log);
  return log;
}

TEST(MutationTest, MutatedLogsOpenOrFailCleanly) {
  test::TempDir dir(test::TempDirOn::memory);  // many opens cut a tail and sync
  GameContent second = test::sampleGame("Zoë");
  second.difficulty.reset();
  const Bytes valid = test::concat(
      {test::gameFrame(0, test::sampleGame("old")), test::gameFrame(0, GameContent("Ann")),
       test::gameFrame(1, second), test::gameFrame(2, test::sampleGame("Cy"))});
  std::mt19937 random(20240611);  // fixed: a failure here must be reproducible
  int opened = 0, refused = 0;
  for (int i = 0; i < 2000; ++i) {
    const Bytes log = mutate(valid, random);
    test::writeFile(dir / "game.store", log);
    std::unique_ptr<Store> store;
    ::testing::internal::CaptureStderr();
    const Status status = test::openGameStore(dir.path(), store);
    (void)::testing::internal::GetCapturedStderr();
    const Bytes after = test::readFile(dir / "game.store");
    if (status.isOk()) {
      ++opened;
      // Repair never destroys a byte: whatever was changed is kept in the copy.
      if (after != log) {
        ASSERT_EQ(test::readFile(dir / "game.store.damaged"), log) << i;
      }
      ASSERT_EQ(store->logLength(), after.size()) << i;
      for (const Key& key : store->keys()) ASSERT_FALSE(checkGameValue(*store->get(key))) << i;
      // The repaired log opens again as it is, with the same slots.
      std::vector<Key> keys = store->keys();
      store.reset();
      ::testing::internal::CaptureStderr();
      ASSERT_TRUE(test::openGameStore(dir.path(), store).isOk()) << i;
      (void)::testing::internal::GetCapturedStderr();
      ASSERT_EQ(store->keys(), keys) << i;
      ASSERT_EQ(test::readFile(dir / "game.store"), after) << i;
    } else {
      ++refused;
      ASSERT_FALSE(status.message().empty()) << i;
      ASSERT_EQ(after, log) << i << ": " << status.message();
    }
  }
  // Both outcomes must have been exercised, or the mutations are too tame to mean anything.
  EXPECT_GT(opened, 100);
  EXPECT_GT(refused, 100);
}

}  // namespace
}  // namespace qm

// How opening treats every kind of damage a log can carry: torn and corrupted tails are cut,
// damage in the middle costs only the damaged frames, a damaged log is always copied aside before
// it is repaired, frames that pass their checksum but cannot be decoded make opening fail without
// touching a file, and interrupted compactions are finished.

#include <gtest/gtest.h>

#include "storage_test_support.h"

namespace qm {
namespace {

using test::ByteBuilder;
using test::Bytes;
using test::concat;
using test::readFile;
using test::writeFile;

namespace fs = std::filesystem;

class LogRecoveryTest : public ::testing::Test {
 protected:
  fs::path log() const { return dir / "game.store"; }
  fs::path compacted() const { return dir / "game.storec"; }
  fs::path damagedCopy(int age = 0) const {
    return dir / (age == 0 ? "game.store.damaged" : "game.store.damaged." + std::to_string(age));
  }

  // Opens the store, keeping what it printed on stderr in `console`.
  Status open() {
    store.reset();
    ::testing::internal::CaptureStderr();
    Status status = test::openGameStore(dir.path(), store);
    console = ::testing::internal::GetCapturedStderr();
    return status;
  }

  // Slots 0, 1 and 2 hold exactly the records of `names` ("" for an empty slot).
  void expectSlots(const std::array<std::string, 3>& names) {
    ASSERT_TRUE(store);
    for (int slot = 0; slot < 3; ++slot) {
      auto game = test::slotOf(*store, slot);
      if (names[slot].empty()) {
        EXPECT_FALSE(game) << "slot " << slot;
      } else {
        ASSERT_TRUE(game) << "slot " << slot;
        EXPECT_EQ(*game, test::sampleGame(names[slot])) << "slot " << slot;
      }
    }
  }

  test::TempDir dir{
      test::TempDirOn::memory};  // the cut-at-every-byte tables sync hundreds of times
  std::unique_ptr<Store> store;
  std::string console;
  const Bytes frameA = test::gameFrame(0, test::sampleGame("A"));
  const Bytes frameB = test::gameFrame(1, test::sampleGame("B"));
  const Bytes frameC = test::gameFrame(2, test::sampleGame("C"));
  const Bytes threeSlots = concat({frameA, frameB, frameC});
};

TEST_F(LogRecoveryTest, EmptyLogOpensWithNoEntries) {
  writeFile(log(), {});
  ASSERT_TRUE(open().isOk());
  EXPECT_EQ(store->liveCount(), 0u);
  EXPECT_EQ(console, "");
  EXPECT_TRUE(readFile(log()).empty());
}

TEST_F(LogRecoveryTest, MissingDirectoryIsCreatedWithItsParentsAndTrailingSlashDropped) {
  const fs::path nested = dir / "a/b/c/";
  ASSERT_TRUE(test::openGameStore(nested, store).isOk());
  EXPECT_EQ(store->files().log, dir / "a/b/c/game.store");
  EXPECT_TRUE(fs::is_regular_file(dir / "a/b/c/game.store"));
  EXPECT_TRUE(fs::is_regular_file(dir / "a/b/c/game.lock"));
  EXPECT_FALSE(fs::exists(dir / "a/b/c/game.storec"));
}

TEST_F(LogRecoveryTest, LastFrameCutAtEveryByteIsDroppedAndTheLogTruncated) {
  for (std::size_t cut = 0; cut < frameC.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    writeFile(log(), concat({frameA, frameB, Bytes(frameC.begin(), frameC.begin() + cut)}));
    ASSERT_TRUE(open().isOk());
    expectSlots({"A", "B", ""});
    EXPECT_EQ(readFile(log()), concat({frameA, frameB}));
    EXPECT_EQ(console.find("repairing") != std::string::npos, cut > 0) << console;
    // New frames follow the last good one.
    ASSERT_TRUE(store->put(Key{"2"}, gameContentValue(test::sampleGame("C"))).isOk());
    EXPECT_EQ(readFile(log()), threeSlots);
  }
}

TEST_F(LogRecoveryTest, FlippedByteAnywhereInTheLastFrameDropsIt) {
  for (std::size_t at = 0; at < frameC.size(); ++at) {
    SCOPED_TRACE("byte " + std::to_string(at));
    Bytes damaged = frameC;
    damaged[at] ^= 0x5A;
    writeFile(log(), concat({frameA, frameB, damaged}));
    ASSERT_TRUE(open().isOk());
    expectSlots({"A", "B", ""});
    EXPECT_EQ(readFile(log()), concat({frameA, frameB}));
  }
}

TEST_F(LogRecoveryTest, GarbageTailIsCut) {
  const Bytes tails[] = {
      Bytes(1, 0),                                      // one stray byte
      Bytes(3, 0xFF),                                   // less than a length field
      Bytes(4096, 0),                                   // a zeroed block after a crash
      ByteBuilder().u32(7).u32(0).bytes,                // a length below the minimum
      ByteBuilder().u32(8).u32(0xDEADBEEF).bytes,       // a minimal frame with a wrong checksum
      ByteBuilder().u32(1000).raw(Bytes(20, 1)).bytes,  // a length past the end
      Bytes(frameA.begin(), frameA.end() - 1),          // a good frame missing its last byte
  };
  for (const Bytes& tail : tails) {
    SCOPED_TRACE(::testing::PrintToString(
        Bytes(tail.begin(), tail.begin() + std::min<std::size_t>(8, tail.size()))));
    writeFile(log(), concat({threeSlots, tail}));
    ASSERT_TRUE(open().isOk());
    expectSlots({"A", "B", "C"});
    EXPECT_EQ(readFile(log()), threeSlots);
    EXPECT_EQ(readFile(damagedCopy()), concat({threeSlots, tail}));
    EXPECT_NE(console.find("repairing the damaged save log"), std::string::npos);
  }
}

TEST_F(LogRecoveryTest, DamagedFirstFrameCostsOnlyItsOwnSlot) {
  // One flipped bit in the first of three frames, wherever it lands (length, key, value or
  // checksum): the frames after it are found again and kept, and the log is rewritten clean.
  for (std::size_t at = 0; at < frameA.size(); ++at) {
    SCOPED_TRACE("byte " + std::to_string(at));
    Bytes damagedA = frameA;
    damagedA[at] ^= 0x10;
    const Bytes original = concat({damagedA, frameB, frameC});
    writeFile(log(), original);
    ASSERT_TRUE(open().isOk());
    expectSlots({"", "B", "C"});
    EXPECT_EQ(readFile(log()), concat({frameB, frameC}));
    EXPECT_EQ(store->logLength(), frameB.size() + frameC.size());
    EXPECT_EQ(readFile(damagedCopy()), original);
    EXPECT_NE(console.find("dropping " + std::to_string(frameA.size()) + " bytes at offset 0"),
              std::string::npos)
        << console;
    // Saving goes on in the clean log, and the next opening needs no repair.
    ASSERT_TRUE(store->put(Key{"0"}, gameContentValue(test::sampleGame("A"))).isOk());
    ASSERT_TRUE(open().isOk());
    expectSlots({"A", "B", "C"});
    EXPECT_EQ(console, "");
  }
}

TEST_F(LogRecoveryTest, DamagedLatestSaveOfASlotFallsBackToItsEarlierSave) {
  Bytes damagedNewA = test::gameFrame(0, test::sampleGame("newer A"));
  damagedNewA[40] ^= 1;
  const Bytes original = concat({frameA, frameB, damagedNewA, frameC, Bytes{7, 7, 7}});
  writeFile(log(), original);
  ASSERT_TRUE(open().isOk());
  expectSlots({"A", "B", "C"});
  EXPECT_EQ(readFile(log()), threeSlots);
  EXPECT_EQ(readFile(damagedCopy()), original);
}

TEST_F(LogRecoveryTest, ZeroedBlockInTheMiddleIsSkipped) {
  // A file system that lost a block after a crash hands back zeroes in its place.
  Bytes original = concat({frameA, frameB, frameC});
  std::fill(original.begin() + 10,
            original.begin() + static_cast<std::ptrdiff_t>(frameA.size() + 5), 0);
  writeFile(log(), original);
  ASSERT_TRUE(open().isOk());
  expectSlots({"", "", "C"});
  EXPECT_EQ(readFile(log()), frameC);
}

TEST_F(LogRecoveryTest, DamagedLogsAreCopiedAsideAndTheNewestThreeKept) {
  std::vector<Bytes> originals;
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // A torn tail, each time of another length, so each copy differs.
    originals.push_back(concat({frameA, Bytes(static_cast<std::size_t>(round + 1), 0xEE)}));
    writeFile(log(), originals.back());
    ASSERT_TRUE(open().isOk());
    EXPECT_EQ(readFile(log()), frameA);
    for (int age = 0; age < 3 && age <= round; ++age) {
      EXPECT_EQ(readFile(damagedCopy(age)), originals[originals.size() - 1 - age]) << age;
    }
  }
  EXPECT_FALSE(fs::exists(damagedCopy(3)));
  EXPECT_FALSE(fs::exists(dir / "game.store.damaged.new"));
}

TEST_F(LogRecoveryTest, CleanLogMakesNoCopy) {
  writeFile(log(), threeSlots);
  ASSERT_TRUE(open().isOk());
  EXPECT_FALSE(fs::exists(damagedCopy()));
}

TEST_F(LogRecoveryTest, DamagedLogThatCannotBeCopiedIsNotRepaired) {
  // Something in the way of the copy: nothing may be cut when it cannot be kept.
  fs::create_directory(dir / "game.store.damaged.new");
  const Bytes original = concat({frameA, Bytes{1, 2, 3}});
  writeFile(log(), original);
  const Status status = open();
  ASSERT_FALSE(status.isOk());
  EXPECT_NE(status.message().find("cannot keep a copy of the damaged save log"), std::string::npos)
      << status.message();
  EXPECT_EQ(readFile(log()), original);
  fs::remove(dir / "game.store.damaged.new");
  ASSERT_TRUE(open().isOk());
  EXPECT_EQ(readFile(log()), frameA);
}

TEST_F(LogRecoveryTest, LaterFramesReplaceEarlierOnesAndCountAsDeleted) {
  writeFile(log(), concat({test::gameFrame(0, test::sampleGame("old")), frameB,
                           test::gameFrame(0, test::sampleGame("older")), frameA}));
  ASSERT_TRUE(open().isOk());
  expectSlots({"A", "B", ""});
  EXPECT_EQ(store->deletedCount(), 2u);
  EXPECT_EQ(store->liveCount(), 2u);
}

TEST_F(LogRecoveryTest, DeletionFrameRemovesItsKey) {
  const Bytes deleteSlot0 = test::frameAround(test::slotKeyBytes(0));
  const Bytes deleteAbsentSlot = test::frameAround(test::slotKeyBytes(2));
  writeFile(log(), concat({frameA, frameB, deleteSlot0, deleteAbsentSlot}));
  ASSERT_TRUE(open().isOk());
  expectSlots({"", "B", ""});
  EXPECT_EQ(store->deletedCount(), 1u);  // removing a key that is not there supersedes nothing
}

TEST_F(LogRecoveryTest, NullValueReadsAsEmptySlot) {
  writeFile(log(), concat({frameA, test::frameAround(concat({test::slotKeyBytes(0), Bytes{0}}))}));
  ASSERT_TRUE(open().isOk());
  EXPECT_FALSE(test::slotOf(*store, 0));
  EXPECT_EQ(store->liveCount(), 1u);
}

// A frame whose checksum matches but whose content cannot be used.
struct UndecodableCase {
  const char* what;
  Bytes frame;
};

std::vector<UndecodableCase> undecodableFrames() {
  Bytes badName = test::gameFrame(0, GameContent("Bob"));
  // The name's bytes sit after length (4), key (3), code 33 and count (2), field number, code 4
  // and the u32 count (6): replace "B" with a byte that is never UTF-8, then re-checksum.
  badName[4 + 3 + 2 + 6] = 0xFF;
  Bytes badNameFrame = test::frameAround(Bytes(badName.begin() + 4, badName.end() - 4));
  const Bytes key = test::slotKeyBytes(1);
  return {
      {"malformed UTF-8 in a name", badNameFrame},
      {"key kind 2", test::frameAround({2, 1, '1', 0})},
      {"frame too small for a key", test::frameAround({})},
      {"type code without reader", test::frameAround(concat({key, Bytes{5, 0, 0, 0, 0}}))},
      {"data ends inside the frame", test::frameAround(concat({key, Bytes{4, 10, 0, 0, 0, 'a'}}))},
      {"stray bytes after the value", test::frameAround(concat({key, Bytes{0, 0}}))},
      {"not a game record", test::frameAround(concat({key, ByteBuilder().u8(1).f64(7).bytes}))},
      {"record missing its fields", test::frameAround(concat({key, Bytes{33, 0}}))},
  };
}

TEST_F(LogRecoveryTest, UndecodableFrameFailsTheOpenAndTouchesNothing) {
  for (const auto& c : undecodableFrames()) {
    SCOPED_TRACE(c.what);
    // A damaged tail and a leftover compaction copy that a successful open would clean up.
    const Bytes logBytes = concat({frameA, c.frame, frameC, Bytes{1, 2, 3}});
    const Bytes copyBytes = Bytes(frameA.begin(), frameA.begin() + 10);
    writeFile(log(), logBytes);
    writeFile(compacted(), copyBytes);

    const Status status = open();
    ASSERT_FALSE(status.isOk());
    EXPECT_FALSE(store);
    EXPECT_NE(status.message().find("offset " + std::to_string(frameA.size())), std::string::npos)
        << status.message();
    EXPECT_EQ(console, "");
    EXPECT_EQ(readFile(log()), logBytes);
    EXPECT_EQ(readFile(compacted()), copyBytes);

    // The failed open released the lock: once the frame is gone, the store opens.
    writeFile(log(), frameA);
    fs::remove(compacted());
    ASSERT_TRUE(open().isOk());
    store.reset();
  }
}

TEST_F(LogRecoveryTest, MalformedUtf8MessageSaysWhy) {
  writeFile(log(), undecodableFrames()[0].frame);
  const Status status = open();
  ASSERT_FALSE(status.isOk());
  EXPECT_EQ(
      status.message(),
      log().string() + ": the save record at offset 0 cannot be read: a text is not valid UTF-8");
}

TEST_F(LogRecoveryTest, UndecodableCompactedCopyAloneIsNotPromoted) {
  const Bytes copyBytes = concat({frameA, undecodableFrames()[1].frame});
  writeFile(compacted(), copyBytes);
  ASSERT_FALSE(open().isOk());
  EXPECT_FALSE(fs::exists(log()));
  EXPECT_EQ(readFile(compacted()), copyBytes);
}

// A compaction writes game.storec, syncs it and renames it over game.store. Stopped at any step,
// the next opening must come back with every slot.
TEST_F(LogRecoveryTest, CompactedCopyAloneIsPromotedToTheLog) {
  writeFile(compacted(), threeSlots);
  ASSERT_TRUE(open().isOk());
  expectSlots({"A", "B", "C"});
  EXPECT_EQ(readFile(log()), threeSlots);
  EXPECT_FALSE(fs::exists(compacted()));
  EXPECT_NE(console.find("restoring the save log"), std::string::npos) << console;
}

TEST_F(LogRecoveryTest, CompactedCopyAloneWithTornTailIsPromotedAndCut) {
  writeFile(compacted(), concat({threeSlots, Bytes(frameA.begin(), frameA.begin() + 9)}));
  ASSERT_TRUE(open().isOk());
  expectSlots({"A", "B", "C"});
  EXPECT_EQ(readFile(log()), threeSlots);
  EXPECT_FALSE(fs::exists(compacted()));
}

TEST_F(LogRecoveryTest, CompactedCopyBesideTheLogIsDeletedWhateverItHolds) {
  // The log still holds superseded frames: the compaction did not reach its rename.
  const Bytes fullLog =
      concat({test::gameFrame(0, test::sampleGame("old")), frameA, frameB, frameC});
  const std::size_t cuts[] = {
      0, 1, frameA.size() - 1, frameA.size(), threeSlots.size() - 4, threeSlots.size()};
  for (std::size_t cut : cuts) {
    SCOPED_TRACE("copy written up to byte " + std::to_string(cut));
    writeFile(log(), fullLog);
    writeFile(compacted(), Bytes(threeSlots.begin(), threeSlots.begin() + cut));
    ASSERT_TRUE(open().isOk());
    expectSlots({"A", "B", "C"});
    EXPECT_EQ(readFile(log()), fullLog);
    EXPECT_FALSE(fs::exists(compacted()));
    EXPECT_EQ(store->deletedCount(), 1u);
  }
}

}  // namespace
}  // namespace qm

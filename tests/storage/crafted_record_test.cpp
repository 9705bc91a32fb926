// No byte of a save file can stop the game: records made by hand or mangled at random are loaded
// and played through the day loop and the tower's rules, and every save of them reads back. (The
// record fuzz target in fuzz/ does the same without bounds where clang is available.)

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "storage_test_support.h"
#include "support/record_playthrough.h"

namespace qm {
namespace {

using test::ByteBuilder;
using test::Bytes;

Bytes valueBytes(const GameContent& record) {
  Bytes out;
  ByteWriter writer(out);
  test::gameCodec()->writeValue(gameContentValue(record), writer);
  return out;
}

// The record a slot's value bytes hold as the load page hands it over, if they decode.
std::optional<GameContent> loadFrom(const Bytes& bytes, int slot) {
  ByteReader in(bytes);
  auto value = test::gameCodec()->readValue(in);
  if (!value || !in.atEnd() || checkGameValue(*value)) return std::nullopt;
  return slotRecord(*value, slot);
}

class CraftedRecordTest : public ::testing::Test {
 protected:
  ManualClock clock;
  EventLoop loop{clock};
};

TEST_F(CraftedRecordTest, RecordsNoGameWritesArePlayedWithoutStopping) {
  auto crafted = [](auto change) {
    GameContent c = test::sampleGame("crafted");
    change(c);
    return c;
  };
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  const std::pair<const char*, GameContent> records[] = {
      {"no save position", crafted([](GameContent& c) { c.savePosition.reset(); })},
      {"save position 2 found in slot 0", crafted([](GameContent& c) { c.savePosition = 2; })},
      {"save position 7", crafted([](GameContent& c) { c.savePosition = 7; })},
      {"a tower without columns", crafted([](GameContent& c) { c.builtTower = IntMap{}; })},
      {"a tower of unknown columns and heights", crafted([](GameContent& c) {
         c.builtTower = IntMap{{-3, 5}, {0, -8}, {1, std::int64_t{1} << 62}, {9, 2}};
       })},
      {"blocks that are no block", crafted([](GameContent& c) {
         c.blocks = IntMap{{-1, 3}, {7, 2}, {1000, 1}, {2, -4}};
       })},
      {"a count past what a double holds", crafted([](GameContent& c) {
         c.blocks = IntMap{{3, std::int64_t{1} << 62}};
       })},
      {"the last day", crafted([](GameContent& c) { c.day = kMaxCount; })},
      {"day 0", crafted([](GameContent& c) { c.day = 0; })},
      {"health NaN", crafted([](GameContent& c) { c.health = nan; })},
      {"the tower finished, stage ending", crafted([](GameContent& c) {
         c.builtTower = IntMap{{0, 9}, {1, 9}, {2, 9}, {3, 9}, {4, 9}};
         c.stage = GameStage::ending;
       })},
      {"a tower at its highest",
       crafted([](GameContent& c) { c.builtTower = c.builtTower.with(0, kMaxTowerHeight); })},
      {"no name and every stage", crafted([](GameContent& c) {
         c.name.reset();
         c.stage = GameStage::wallet;
       })},
  };
  for (const auto& [what, record] : records) {
    for (int slot = 0; slot < 3; ++slot) {
      SCOPED_TRACE(std::string(what) + " in slot " + std::to_string(slot));
      const auto loaded = loadFrom(valueBytes(record), slot);
      ASSERT_TRUE(loaded);
      EXPECT_EQ(loaded->savePosition, slot);
      EXPECT_EQ(test::playLoadedRecord(*loaded, slot, loop), std::nullopt);
    }
  }
}

TEST_F(CraftedRecordTest, MangledRecordsThatDecodeArePlayedWithoutStopping) {
  const Bytes valid = valueBytes(test::sampleGame("Zoë"));
  std::mt19937 random(20250101);  // fixed: a failure here must be reproducible
  auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n)(random);
  };
  // Bytes that decoders and the bounds care about: type codes, and the bytes of doubles that are
  // negative, huge, NaN or infinite.
  const std::uint8_t interesting[] = {0, 1, 2, 3, 4, 11, 33, 35, 0x7F, 0x80, 0xC0, 0xF0, 0xFF};
  int played = 0;
  for (int i = 0; i < 3000; ++i) {
    Bytes bytes = valid;
    for (std::size_t m = 0, n = 1 + pick(3); m < n; ++m) {
      const std::size_t at = pick(bytes.size() - 1);
      bytes[at] = pick(1) ? interesting[pick(std::size(interesting) - 1)]
                          : static_cast<std::uint8_t>(pick(255));
    }
    const int slot = static_cast<int>(pick(2));
    const auto loaded = loadFrom(bytes, slot);
    if (!loaded) continue;
    ++played;
    ASSERT_EQ(test::playLoadedRecord(*loaded, slot, loop), std::nullopt) << "mutation " << i;
  }
  // Enough of them decode for the test to mean something.
  EXPECT_GT(played, 500);
}

}  // namespace
}  // namespace qm

/*
 * Checks how a saved record is put into words for a slot and when its tower counts as built. A
 * table of towers goes through towerBuilt and through SaveSummary::of, so both must give the same
 * answer for each record. The second test reads the texts made from one filled record and from one
 * without a name.
 */
#include "title/save_summary.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

// A height's place in the list is its column number, so {6, 6, 5, 6, 6} leaves column 2 one row
// short.
GameContent withTower(std::vector<std::int64_t> heights, GameStage stage = GameStage::day) {
  GameContent c("Ann");
  c.stage = stage;
  for (std::size_t column = 0; column < heights.size(); ++column) {
    c.builtTower.set(static_cast<std::int64_t>(column), heights[column]);
  }
  return c;
}

TEST(SaveSummaryTest, ATowerIsBuiltWhenEveryColumnReachesSixOrTheEndingIsReached) {
  struct Case {
    const char* name;
    GameContent record;
    bool built;
  };
  const Case cases[] = {
      {"a new game", GameContent("Ann"), false},
      {"every column six high", withTower({6, 6, 6, 6, 6}), true},
      {"one column a row short", withTower({6, 6, 5, 6, 6}), false},
      {"columns above the goal", withTower({7, 6, 8, 6, 6}), true},
      {"saved on the way to the ending", withTower({6, 6, 6, 6, 4}, GameStage::ending), true},
      {"in the tower, not done", withTower({6, 6, 6, 6, 4}, GameStage::tower), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(towerBuilt(c.record), c.built);
    EXPECT_EQ(SaveSummary::of(c.record).finished, c.built);
  }
}

TEST(SaveSummaryTest, ARecordReadsAsItsDifficultyDayAndSavings) {
  GameContent c("Ann");
  c.difficulty = Difficulty::tough;
  c.day = 14;
  // The sign goes before the dollar sign and the whole part stays 0.
  c.money = Money::cents(-43);
  const SaveSummary summary = SaveSummary::of(c);
  EXPECT_EQ(summary.name, "Ann");
  EXPECT_EQ(summary.difficulty, "Tough");
  EXPECT_EQ(summary.day, "Day 14");
  EXPECT_EQ(summary.savings, "-$0.43");

  // A record without a name or a difficulty, as an old or damaged save may hold: the field plays
  // it on Real.
  const SaveSummary bare = SaveSummary::of(GameContent(std::nullopt));
  EXPECT_EQ(bare.name, "null");
  EXPECT_EQ(bare.difficulty, "Real");
  EXPECT_EQ(bare.savings, "$5.00");
}

}  // namespace
}  // namespace qm

/*
 * Checks the table that describes each setting by key, range, step and default, and the settings
 * file that is written and read by it. The first test holds the rules the rows must keep, and the
 * later ones send values through the text form and back. Two small tests cover values derived from
 * settings: whether assistance is on, and a volume as a fraction.
 */
#include "state/settings_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "storage/settings_file.h"

namespace qm {
namespace {

TEST(SettingsTableTest, RowsAreInTheOrderOfTheirIdsWithOneFieldEachAndDefaultsOfSettings) {
  const Settings defaults;
  std::set<std::string_view> keys;
  std::size_t index = 0;
  for (const SettingRow& row : settingRows()) {
    SCOPED_TRACE(std::string(row.key));
    // A row's position must equal the number of its id, so a new row has to go in the same place
    // in both.
    EXPECT_EQ(static_cast<std::size_t>(row.id), index++);
    EXPECT_TRUE(keys.insert(row.key).second) << "keys are unique";
    // The two sides differ when one pointer is null and the other is not. Both set or both null
    // would fail.
    EXPECT_NE(row.number == nullptr, row.toggle == nullptr) << "exactly one field";
    EXPECT_EQ(row.type == SettingType::toggle, row.toggle != nullptr);
    EXPECT_EQ(row.valueOf(defaults), row.defaultValue);
    EXPECT_LE(row.low, row.defaultValue);
    EXPECT_LE(row.defaultValue, row.high);
    EXPECT_EQ((row.high - row.low) % row.step, 0) << "the top of the range is a step";
    // Addresses are compared, so the lookup must return the table's own row and not a copy.
    EXPECT_EQ(settingRowForKey(row.key), &row);
  }
  EXPECT_EQ(settingRowForKey("window_x"), nullptr) << "the window's place is not a row";
}

TEST(SettingsTableTest, EveryRowGoesThroughTheFileAtEachEndOfItsRange) {
  for (const SettingRow& row : settingRows()) {
    for (const int value : {row.low, row.high}) {
      SCOPED_TRACE(std::string(row.key) + "=" + std::to_string(value));
      Settings s;
      row.set(s, value);
      const SettingsRead read = parseSettings(formatSettings(s));
      EXPECT_EQ(read.settings, s);
      EXPECT_EQ(read.problem, "");
    }
  }
}

TEST(SettingsTableTest, NewRowsAreWrittenOnlyWhenChangedAndReadWithTheirRangeAndStep) {
  // A text size still at its default is left out of the file.
  EXPECT_EQ(formatSettings(Settings{}).find("text_size"), std::string::npos);
  Settings s;
  s.gameSpeed = 70;
  EXPECT_NE(formatSettings(s).find("game_speed=70\n"), std::string::npos);

  // 140 is in range and goes to the step 150, and 64 goes to 60. 40 lies below the least damage of
  // 50, and the file's rule for that is the default of 100 plus a report, whereas the bloc moves
  // such a value to the nearer end.
  const SettingsRead read = parseSettings("text_size=140\ngame_speed=64\ndamage_taken=40\n");
  EXPECT_EQ(read.settings.textSize, 150) << "the nearest step";
  EXPECT_EQ(read.settings.gameSpeed, 60);
  EXPECT_EQ(read.settings.damageTaken, 100) << "out of range: the default";
  EXPECT_NE(read.problem.find("damage_taken is out of range (50 to 100)"), std::string::npos)
      << read.problem;
}

TEST(SettingsTableTest, AssistIsOnWhenEitherOfItsSettingsIsBelowFull) {
  Settings s;
  EXPECT_FALSE(s.assistOn());
  s.gameSpeed = 90;
  EXPECT_TRUE(s.assistOn());
  // Full speed is restored first, so that the lowered damage alone has to turn assistance on.
  s.gameSpeed = 100;
  s.damageTaken = 50;
  EXPECT_TRUE(s.assistOn());
}

TEST(SettingsTableTest, VolumeLevelIsThePercentAsAFraction) {
  EXPECT_DOUBLE_EQ(volumeLevel(0), 0.0);
  EXPECT_DOUBLE_EQ(volumeLevel(40), 0.4);
  EXPECT_DOUBLE_EQ(volumeLevel(100), 1.0);
}

}  // namespace
}  // namespace qm

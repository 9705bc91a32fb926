/*
 * Checks the card shown on the morning of a day by moving the tester's clock in steps around each
 * deadline, then reading both the widgets and the game's stage. Each test first loads a
 * play-through into the game's state and then mounts the page, which takes its day from there. The
 * steps within a test add up, so changing one pump shifts the moments checked after it.
 */
#include "platform/core/catalogue.h"
#include "story/ui/day_page.h"
#include "support/menu_fixture.h"

namespace qm {
namespace {

// The card's title for `day`.
std::string dayCard(int day) {
  return fmt(tr(DayPage::kTitle), {{"day", std::to_string(day)}});
}

using namespace std::chrono_literals;

class StoryDayTest : public MenuTest {
 protected:
  // A play-through on the morning of `day`, as the router shows the card.
  void load(std::int64_t day) {
    GameContent game("Job");
    game.savePosition = 0;
    game.stage = GameStage::day;
    game.day = day;
    send(global::LoadGame{game});
  }
  void show() { tester_.pumpWidget(std::make_unique<DayPage>()); }
};

TEST_F(StoryDayTest, DayTextComesAtOneSecondAndTheFieldAtTwoAndAHalf) {
  load(2);
  show();
  EXPECT_EQ(tester_.count(ui::Finder::type("Text")), 0u) << "only the sky at first";
  // A tap that hurried the card along would bring the title up before the 999 ms check below.
  tester_.tap(ui::Point{640, 360});  // the card takes no input
  tester_.pump(999ms);
  EXPECT_FALSE(tester_.exists(dayCard(2)));
  tester_.pump(1ms);
  EXPECT_TRUE(tester_.exists(dayCard(2)));
  EXPECT_FALSE(tester_.exists(tester_.findByKey("day-rule"))) << "told on the first day";
  // 999 + 1 + 1490 ms is 2490 ms since the card was shown; the next 10 ms reach the 2.5 s limit.
  tester_.pump(1490ms);
  EXPECT_EQ(state().stage, GameStage::day) << "not yet at 2.49 s";
  tester_.pump(10ms);
  EXPECT_EQ(state().stage, GameStage::field);
  EXPECT_EQ(state().gameContent->stage, GameStage::day) << "the field is not a place to resume";
}

TEST_F(StoryDayTest, TheFirstDayTellsTheFamilysExpenseAndWaitsToBeRead) {
  load(1);
  show();
  tester_.pump(1s);
  EXPECT_TRUE(tester_.exists(
      "Your family costs $2.00 a day, paid from your savings when you come home. If your "
      "savings cannot pay it, the play-through ends."));
  const ui::Rect title = tester_.rectOf(tester_.find(dayCard(1)));
  const ui::Rect rule = tester_.rectOf(tester_.findByKey("day-rule"));
  EXPECT_GT(rule.y, title.y + title.height) << "under the title";
  EXPECT_LE(rule.y + rule.height, 720);
  // 1000 + 5990 ms is 6990 ms, so this card must last until 7 s, where day 2's ends at 2.5 s.
  tester_.pump(5990ms);
  EXPECT_EQ(state().stage, GameStage::day) << "not yet at 6.99 s";
  tester_.pump(10ms);
  EXPECT_EQ(state().stage, GameStage::field);
}

TEST_F(StoryDayTest, DayTextIsTheBigWhiteTitleInTheMiddle) {
  load(1);
  show();
  tester_.pump(1s);
  const ui::Rect r = tester_.rectOf(tester_.find(dayCard(1)));
  EXPECT_NEAR(r.x + r.width / 2, 640, 1);
  EXPECT_NEAR(r.y + r.height / 2, 360, 1);
  EXPECT_GT(r.height, 40) << "Destroy at 52";
}

TEST_F(StoryDayTest, DayTextFollowsThePlayThrough) {
  load(7);
  show();
  // 1.2 s is past the one-second wait and short of the 2.5 s end, so the second load() meets a
  // card that is already showing its title and must change it in place.
  tester_.pump(1200ms);
  EXPECT_TRUE(tester_.exists(dayCard(7)));
  load(8);
  EXPECT_TRUE(tester_.exists(dayCard(8)));
  EXPECT_FALSE(tester_.exists(dayCard(7)));
}

TEST_F(StoryDayTest, ACardThatIsGoneSendsNothing) {
  load(1);
  show();
  tester_.pump(1s);
  tester_.setRoot(nullptr);
  tester_.pump(3s);
  EXPECT_EQ(state().stage, GameStage::day);
}

}  // namespace
}  // namespace qm

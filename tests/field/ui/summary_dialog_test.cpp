/*
 * Checks how a day in the field is settled and how the summary dialog shows it and sends it on.
 * The first test calls the settlement directly on hand-made bags. The others run a whole field
 * screen: a play-through is loaded, items go into the bag, the game is paused and the summary is
 * shown; the tests then read its texts and keys or press its button. What a button did is read
 * back from the global state and from the saver that records in memory.
 */
#include "field/ui/summary_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "field/day_summary.h"
#include "field/ui/field_run.h"
#include "field_screen_fixture.h"
#include "platform/core/catalogue.h"
#include "support/languages.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

// The two prices differ, so a total of 40, 30 or 70 cents tells which of the two were sold.
const PickableItem kWood = NormalItem{"A piece of mouldy wood", "wood", 1.5, Money::cents(40)};
const PickableItem kCan = NormalItem{"A coke can.", "can", 0.7, Money::cents(30)};
// A building item carries no price: it adds to the block counts and nothing to the day's earnings.
PickableItem block(int index) {
  return BuildingItem{.blockIndex = index, .weight = 4};
}

field::BagItems bag(std::initializer_list<PickableItem> items) {
  field::BagItems out;
  int slot = 0;
  // Items take slots 0, 1, 2 and so on in the order written, which the expected block order relies
  // on.
  for (const PickableItem& item : items) out.set(slot++, item);
  return out;
}

TEST(DaySummaryTest, SettlesTheDayFromTheBagTheSavingsAndTheDifficulty) {
  struct Case {
    const char* name;
    std::int64_t money;  // cents
    double health;
    Difficulty difficulty;
    field::BagItems items;
    bool allGoodsBought;
    // Expected, in cents:
    std::int64_t earned;
    std::int64_t balance;
    double newHealth;
    // Block index to how many were carried, whereas `blocks` keeps one entry per block in bag
    // order. Blocks 3, 5, 3 give the tally {3: 2, 5: 1} and the list {3, 5, 3}.
    IntMap tally;
    std::vector<int> blocks;
    GameStage next;
  };
  // clang-format off
  const Case cases[] = {
      {"nothing picked", 500, 1, Difficulty::real, {}, false, 0, 300, 1, {}, {}, GameStage::shop},
      {"short of money", 150, 1, Difficulty::real, {}, false, 0, -50, 1, {}, {}, GameStage::shop},
      {"simple caps at full", 500, 0.8, Difficulty::simple, {}, false, 0, 300, 1, {}, {},
       GameStage::shop},
      {"tough caps at full", 500, 0.8, Difficulty::tough, {}, false, 0, 300, 1, {}, {},
       GameStage::shop},
      {"real recovers 0.45", 500, 0.5, Difficulty::real, {}, false, 0, 300, 0.95, {}, {},
       GameStage::shop},
      {"tough recovers 0.3", 500, 0.2, Difficulty::tough, {}, false, 0, 300, 0.5, {}, {},
       GameStage::shop},
      {"blocks are counted, trash sold", 200, -0.1, Difficulty::simple,
       bag({block(3), kWood, block(5), block(3), kCan}), false, 70, 70, 0.5,
       IntMap{{3, 2}, {5, 1}}, {3, 5, 3}, GameStage::shop},
      {"every good bought", 500, 1, Difficulty::real, {}, true, 0, 300, 1, {}, {},
       GameStage::tower},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameContent content("Job");
    content.money = Money::cents(c.money);
    if (c.allGoodsBought) {
      // Walks the goods of a separate new play-through, so setting entries in `content` does not
      // change the map being iterated.
      for (const auto& [good, owned] : GameContent("Job").goods) content.goods.set(good, true);
    }
    field::GameState run;
    run.health = c.health;
    run.difficulty = c.difficulty;
    run.items = c.items;
    const DaySummary day = DaySummary::of(run, content);
    EXPECT_EQ(day.earned, Money::cents(c.earned));
    // Balance is savings plus earnings less the fixed 200 cents: 200 + (40 + 30) - 200 = 70 in the
    // row with blocks. It may go negative, as 150 + 0 - 200 = -50 does.
    EXPECT_EQ(day.balance, Money::cents(c.balance));
    EXPECT_EQ(day.change(), Money::cents(c.earned - 200));
    // A balance of exactly zero still pays; only a negative one does not.
    EXPECT_EQ(day.canPay(), c.balance >= 0);
    EXPECT_NEAR(day.newHealth, c.newHealth, 1e-9);
    EXPECT_EQ(day.tally, c.tally);
    EXPECT_EQ(toString(day.tally), toString(c.tally)) << "in the order first met in the bag";
    EXPECT_EQ(day.blocks, c.blocks);
    EXPECT_EQ(day.nextStage, c.next);
  }
}

class SummaryTest : public FieldScreenTest {
 protected:
  // The summary of a visit with `items` in the bag, for a play-through with `money` saved.
  FieldGamePage& summarise(Money money, std::vector<PickableItem> items = {},
                           GameContent content = seasoned()) {
    content.money = money;
    // The position the save is expected under when OK is pressed.
    content.savePosition = 1;
    FieldGamePage& page = enterField(content);
    // The bag has to be filled before the summary is shown, or the day would be settled without
    // these items.
    pick(page, items);
    page.game().pause();
    show(page, overlay::kSummary);
    return page;
  }
};

// The summary's texts in each language: the lines are found through the catalogue and the
// buttons by their keys, so the test holds whatever the words.
using SummaryInEachLanguage = InEachLanguage<SummaryTest>;

TEST_P(SummaryInEachLanguage, ShowsTheMoneyLinesOrTheNoMoneyPage) {
  struct Line {
    const char* text;    // a template of the summary's
    const char* amount;  // its {amount}; none for a sentence without one
  };
  struct Case {
    std::int64_t money;  // cents
    std::vector<PickableItem> items;
    std::vector<Line> lines;
    // Empty means the line is not checked. Zero is a real value here, for savings that the expense
    // uses up exactly.
    std::optional<std::int64_t> outlookOf;  // the savings the outlook line speaks of, in cents
    bool noMoney;
  };
  using D = SummaryDialog;
  const Case cases[] = {
      {500,
       {},
       {{D::kEarnedLine, "$0.00"},
        {D::kExpenseLine, "$2.00"},
        {D::kChangeLine, "-$2.00"},
        {D::kSavingsLine, "$3.00"}},
       std::nullopt,
       false},
      {200, {}, {{D::kChangeLine, "-$2.00"}, {D::kSavingsLine, "$0.00"}}, 0, false},
      {450,
       {kWood, kCan},
       {{D::kEarnedLine, "$0.70"}, {D::kChangeLine, "-$1.30"}, {D::kSavingsLine, "$3.20"}},
       320,
       false},
      {1000, {}, {{D::kSavingsLine, "$8.00"}}, 800, false},
      {150,
       {},
       {{D::kEarnedLine, "$0.00"},
        {D::kSavingsLine, "$1.50"},
        {D::kExpenseLine, "$2.00"},
        {D::kNoMoney, nullptr}},
       std::nullopt,
       true},
      {120,
       {kWood},
       {{D::kEarnedLine, "$0.40"}, {D::kSavingsLine, "$1.60"}},
       std::nullopt,
       true},  // before the expense
  };
  const std::string changeTemplate = tr(D::kChangeLine);
  // The words before the amount identify the change line whatever its figure, so its absence can
  // be checked too. Each translation therefore needs some words ahead of the placeholder.
  const std::string changeWords = changeTemplate.substr(0, changeTemplate.find("{amount}"));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "money " << c.money << ", " << c.items.size() << " items");
    summarise(Money::cents(c.money), c.items);
    for (const Line& l : c.lines) {
      // A line without an amount is looked up as the bare translation, with nothing to fill in.
      const std::string shown = l.amount ? fmt(tr(l.text), {{"amount", l.amount}}) : tr(l.text);
      EXPECT_TRUE(tester.exists(shown)) << shown;
    }
    // Tests whether a value is present, not whether it is nonzero, so the case with 0 left is
    // checked as well.
    if (c.outlookOf) {
      const std::string outlook = D::outlook(Money::cents(*c.outlookOf));
      EXPECT_TRUE(tester.exists(outlook)) << outlook;
    }
    EXPECT_EQ(tester.exists(tester.findByKey("summary-OK")), !c.noMoney);
    EXPECT_EQ(tester.exists(tester.findByKey("summary-Quit")), c.noMoney)
        << "the no-money page offers only Quit";
    EXPECT_EQ(tester.exists(ui::Finder::textContaining(changeWords)), !c.noMoney);
  }
}

TEST(SummaryOutlookTest, SaysForHowManyDaysTheSavingsPayOrWhatTomorrowMustEarn) {
  // The English sentences, with the count's plural.
  const struct {
    std::int64_t savings;  // cents
    const char* said;
  } cases[] = {
      {0, "Tomorrow, earn at least $2.00 or your savings cannot pay the family."},
      {320, "Your savings pay the family's $2.00 for 1 more day."},
      {800, "Your savings pay the family's $2.00 for 4 more days."},
  };
  // Only whole days count: 320 cents pay one day of 200 and the 120 left over do not make a
  // second; 800 pay exactly four.
  for (const auto& c : cases) EXPECT_EQ(SummaryDialog::outlook(Money::cents(c.savings)), c.said);
}

TEST_F(SummaryTest, ADayPlayedWithTheAssistOnAtAnyMomentIsMarked) {
  FieldGamePage& plain = summarise(Money::cents(500));
  EXPECT_FALSE(tester.exists(tester.findByKey("summary-assist"))) << "assist off: no mark";
  EXPECT_EQ(plain.game().speed(), 1.0);

  // Takes the first page down before the second visit. `plain` must not be used from here on, as
  // the tester was given ownership of its page.
  tester.setRoot(nullptr);
  // Enters the field without `summarise`, because the speed has to change while the visit is still
  // running.
  FieldGamePage& page = enterField(seasoned());
  settings.add(settings::Set{SettingId::gameSpeed, 70});
  tester.pump();
  EXPECT_DOUBLE_EQ(page.game().speed(), 0.7) << "the world follows the setting at once";
  settings.add(settings::Set{SettingId::gameSpeed, 100});
  tester.pump();
  EXPECT_EQ(page.game().speed(), 1.0);
  page.game().pause();
  show(page, overlay::kSummary);
  // The speed is back at 1.0 by now, so the mark cannot come from the current speed; it has to be
  // remembered from earlier in the visit.
  EXPECT_TRUE(tester.exists(tr(SummaryDialog::kAssisted))) << "on for a moment is played with it";
}

TEST_P(SummaryInEachLanguage, OKSendsTheBlocksTheSavingsTheHealthAndThenTheStageInThatOrder) {
  GameContent content = seasoned();
  content.health = 0.5;
  content.difficulty = Difficulty::real;
  summarise(dollarsOf(5), {block(3), kWood, block(5), block(3)}, content);
  // The keys number the pictures from 0 by place, not by block index: three blocks give 0 to 2,
  // and the wood gets no picture.
  EXPECT_TRUE(tester.exists(tester.findByKey("summary-block-2")));
  EXPECT_FALSE(tester.exists(tester.findByKey("summary-block-3"))) << "one picture per block";

  std::vector<std::string> changes;
  // Declared before the subscription, like `changes`, so that both outlive the callback that
  // refers to them.
  GlobalState last = global.state();
  Subscription listening = global.listen([&](const GlobalState& now) {
    const GameContent& was = *last.gameContent;
    const GameContent& is = *now.gameContent;
    if (was.blocks != is.blocks) changes.push_back("blocks");
    if (was.money != is.money) changes.push_back("money");
    if (was.health != is.health) changes.push_back("health");
    if (last.stage != now.stage) changes.push_back("stage");
    // Each notification is compared with the one before it. Without this step a change to the
    // blocks would be recorded again at every later notification.
    last = now;
  });
  tester.tap(tester.findByKey("summary-OK"));
  tester.tap(tester.findByKey(
      "summary-OK"));  // a second press before the stage changes sends nothing more
  tester.pump();

  EXPECT_EQ(changes, (std::vector<std::string>{"blocks", "money", "health", "stage"}));
  const GameContent& after = *global.state().gameContent;
  // The tally is added onto the existing counts, and kinds that were not carried stay listed at
  // zero.
  EXPECT_EQ(after.blocks, (IntMap{{0, 0}, {1, 0}, {2, 0}, {3, 2}, {4, 0}, {5, 1}}));
  EXPECT_EQ(after.money, Money::cents(500 + 40 - 200));
  // Real difficulty gives back 0.45 of health: 0.5 becomes 0.95.
  EXPECT_DOUBLE_EQ(after.health, 0.95);
  EXPECT_EQ(global.state().stage, GameStage::shop) << "some goods are still unbought";
  ASSERT_EQ(saver.saves.size(), 1u) << "the stage change writes the day";
  EXPECT_EQ(saver.saves[0].position, 1);
  // The save has to hold the new blocks, money and health, which is why the stage change that
  // triggers it must be sent last.
  EXPECT_EQ(saver.saves[0].content, after);
}

TEST_F(SummaryTest, WithEveryGoodBoughtOKGoesStraightToTheTower) {
  GameContent content = seasoned();
  for (const auto& [good, owned] : GameContent("Job").goods) content.goods.set(good, true);
  summarise(dollarsOf(5), {}, content);
  tester.tap(tester.findByKey("summary-OK"));
  tester.pump();
  EXPECT_EQ(global.state().stage, GameStage::tower);
  // The stage moves on although the bag was empty, and the counts remain those of a new
  // play-through.
  EXPECT_EQ(global.state().gameContent->blocks, GameContent("Job").blocks)
      << "an empty tally adds nothing";
}

TEST_F(SummaryTest, QuitOnTheNoMoneyPageEndsThePlayThroughAndSendsNothingOfTheDay) {
  // The block brings in no money, so 150 cents stay short of the 200 due and the dialog offers
  // Quit.
  summarise(Money::cents(150), {block(2)});
  tester.tap(tester.findByKey("summary-Quit"));
  tester.pump();
  EXPECT_EQ(global.state().stage, GameStage::cover);
  EXPECT_FALSE(global.state().gameContent);
  EXPECT_TRUE(saver.saves.empty());
}

TEST_F(SummaryTest, IsLaidOutInLandscapeWhenItsAreaIsWiderThanHigh) {
  struct Case {
    ui::Size window;
    bool landscape;
  };
  // The area is as wide as the window and at most 500 high.
  for (const Case c : {Case{{1280, 720}, true}, Case{{720, 1280}, true}, Case{{600, 800}, true},
                       Case{{500, 800}, false}, Case{{400, 300}, true}, Case{{300, 400}, false}}) {
    SCOPED_TRACE(testing::Message() << c.window.width << "x" << c.window.height);
    // Landscape needs the width to exceed the smaller of 500 and the height. 600x800 qualifies,
    // since 600 > 500, but 500x800 does not, since equal sides count as portrait.
    EXPECT_EQ(SummaryDialog::landscapeIn(c.window), c.landscape);
    tester.setWindowSize(c.window.width, c.window.height);
    summarise(dollarsOf(5), {block(1)});
    EXPECT_TRUE(
        tester.exists(tester.findByKey(c.landscape ? "summary-landscape" : "summary-portrait")));
    const ui::Rect ok = tester.rectOf(tester.findByKey("summary-OK"));
    EXPECT_LE(ok.y + ok.height, c.window.height) << "the button stays on screen";
    // The area is centred vertically, so its top is half of what the height leaves over: 110 for a
    // window 720 high, 0 for one of 300. The button may not lie above it.
    EXPECT_GE(ok.y, (c.window.height - std::min(500.f, c.window.height)) / 2);
  }
}

// The TEST_P tests above get their languages from here; without an instantiation they would have
// no parameter to run with.
INSTANTIATE_IN_EACH_LANGUAGE(SummaryInEachLanguage);

}  // namespace
}  // namespace qm

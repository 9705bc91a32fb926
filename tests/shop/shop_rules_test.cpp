/*
 * Tests the money rules without any widgets: what may be bought, why a purchase is refused, when
 * the shop is sold out and how amounts are written. The first test plays whole sequences of days
 * and purchases through a real GlobalBloc, feeding the day summary's balance back as an event. The
 * others set up a GameContent by hand and ask the shop's functions directly. Amounts are compared
 * as exact cents, so an error of one cent shows.
 */
#include "shop/shop_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "field/day_summary.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "state/global_bloc.h"
#include "support/recording_saver.h"

namespace qm {
namespace {

// Returns a reference into the list that availableGoods() hands out. An unknown kind throws, which
// ends the test instead of letting it go on with a wrong good.
const Goods& good(allGoods kind) {
  for (const Goods& g : availableGoods()) {
    if (g.kind == kind) return g;
  }
  throw std::logic_error("no such good");
}

// One step of a play-through's accounts: a day whose bag sells for `earnedCents`, settled by the
// day summary, or a purchase in the shop.
struct Step {
  // Decides which of the fields below is read: a day uses earnedCents, a purchase uses good.
  enum Kind { day, buy } kind;
  std::vector<std::int64_t> earnedCents{};  // the prices of the pieces sold that day
  allGoods good = allGoods::Shoe;
};

Step dayOf(std::vector<std::int64_t> prices) {
  return {Step::day, std::move(prices)};
}
Step buy(allGoods kind) {
  return {Step::buy, {}, kind};
}

TEST(MoneyRulesTest, ExactBalancesThroughTheDaySummaryAndTheShop) {
  struct Case {
    const char* name;
    std::int64_t start;  // cents
    std::vector<Step> steps;
    std::int64_t balance;  // cents after the steps
    bool lastStepAllowed;  // the last day can pay its expense, or the last purchase goes through
  };
  // A day's balance is the savings plus the pieces sold less the $2 expense: 80 + 119 - 200 = -1
  // for the case a cent short. Zero still counts as able to pay.
  const Case cases[] = {
      // $2 + $3.30 - $2 = $3.30; the Shoe leaves $0.80; four $0.30 pieces and the expense: $0.00,
      // which as floating-point dollars came out a hair below zero and ended the play-through.
      {"the Shoe, then four cans",
       200,
       {dayOf({330}), buy(allGoods::Shoe), dayOf({30, 30, 30, 30})},
       0,
       true},
      {"a balance of exactly nothing", 80, {dayOf({30, 30, 30, 30})}, 0, true},
      {"a cent to spare", 80, {dayOf({30, 30, 30, 31})}, 1, true},
      {"a cent short", 80, {dayOf({30, 30, 30, 29})}, -1, false},
      {"the Shoe with exactly its price",
       120,
       {dayOf({10, 20, 300}), buy(allGoods::Shoe)},
       0,
       true},
      {"the Basket a cent short", 199, {buy(allGoods::Basket)}, 199, false},
      {"the Jacket with a cent to spare", 501, {buy(allGoods::Jacket)}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ManualClock clock;
    EventLoop loop(clock);
    RecordingSaver saver;
    // Declared after the saver and the loop it is given, so it is destroyed before them.
    GlobalBloc bloc(saver, loop);
    GameContent start("Job");
    start.savePosition = 0;
    start.stage = GameStage::field;
    start.money = Money::cents(c.start);
    bloc.add(global::LoadGame{start});
    // The loop has to run before the first step, which reads gameContent from the loaded state.
    loop.runDue();
    bool allowed = false;
    for (const Step& step : c.steps) {
      // Fetched anew for each step, since the event sent by the step before may have changed the
      // state.
      const GameContent& content = *bloc.state().gameContent;
      if (step.kind == Step::day) {
        field::GameState run;
        int slot = 0;
        for (std::int64_t price : step.earnedCents) {
          // Pieces go into consecutive slots from 0, so two with the same price do not overwrite
          // each other.
          run.items.set(slot++,
                        PickableItem(NormalItem{"A coke can.", "can", 0.7, Money::cents(price)}));
        }
        const DaySummary day = DaySummary::of(run, content);
        allowed = day.canPay();
        // The balance is sent even when the day cannot be paid, which is how the case a cent short
        // ends at -1.
        bloc.add(global::UpdateMoney{day.balance});
      } else {
        allowed = shop::canBuy(good(step.good), content);
        // A refused purchase sends no event, so the Basket case keeps its 199 cents.
        if (allowed) bloc.add(global::Purchase{good(step.good)});
      }
      loop.runDue();
    }
    EXPECT_EQ(bloc.state().gameContent->money, Money::cents(c.balance));
    EXPECT_EQ(allowed, c.lastStepAllowed);
  }
}

// fromDollars() has to round to the nearest cent. Cutting off the fraction would turn
// 2.4999999999999996 into 249 cents and refuse the Shoe, which costs 250.
TEST(MoneyRulesTest, ASaveHoldingAFloatsSumBuysTheShoeAtItsPrice) {
  // What an older game stored after $5 - $2.50 was added up as floating-point dollars.
  GameContent content("Job");
  content.money = Money::fromDollars(2.4999999999999996);
  EXPECT_TRUE(shop::canBuy(good(allGoods::Shoe), content));
  content.money = Money::fromDollars(0.7999999999999998);
  EXPECT_EQ(content.money, Money::cents(80));
  EXPECT_FALSE(shop::canBuy(good(allGoods::Shoe), content));
}

TEST(MoneyRulesTest, OwnedGoodsAreNeitherOfferedNorSold) {
  GameContent content("Job");
  // Enough for any of the goods, so the refusal can come only from owning the Phone.
  content.money = dollarsOf(100);
  content.goods.set(allGoods::Phone, true);
  EXPECT_FALSE(shop::canBuy(good(allGoods::Phone), content));
  std::vector<std::string> offered;
  for (const Goods& g : shop::offeredGoods(content)) offered.push_back(g.name);
  EXPECT_EQ(offered, (std::vector<std::string>{"Shoe", "Jacket", "Basket"}));
}

// A refusal is an optional text, empty exactly when canBuy() is true; the loop checks both so that
// the button's rule and its explanation cannot drift apart. Equal money and price is allowed, and
// debt is shown with its sign.
TEST(ShopRulesTest, ARefusalSaysWhatIsMissingOrThatTheGoodIsOwned) {
  struct Case {
    allGoods kind;
    std::int64_t money;  // cents
    bool owned;
    std::optional<std::string> refusal;
  };
  const Case cases[] = {
      {allGoods::Shoe, 190, false, "You need $2.50; you have $1.90"},
      {allGoods::Shoe, 250, false, std::nullopt},
      {allGoods::Jacket, 499, false, "You need $5.00; you have $4.99"},
      {allGoods::Basket, -43, false, "You need $2.00; you have -$0.43"},
      // Owning it comes first, whatever the savings.
      {allGoods::Phone, 10000, true, "You already own the Phone."},
      {allGoods::Phone, 0, true, "You already own the Phone."},
  };
  for (const Case& c : cases) {
    GameContent content("Job");
    content.money = Money::cents(c.money);
    content.goods.set(c.kind, c.owned);
    SCOPED_TRACE(good(c.kind).name + " with " + content.money.text());
    EXPECT_EQ(shop::refusal(good(c.kind), content), c.refusal);
    EXPECT_EQ(shop::canBuy(good(c.kind), content), !c.refusal);
  }
}

TEST(ShopRulesTest, TheShopIsSoldOutOnlyWhenEveryGoodIsOwned) {
  GameContent content("Job");
  EXPECT_FALSE(shop::soldOut(content));
  const allGoods kinds[] = {allGoods::Shoe, allGoods::Jacket, allGoods::Phone, allGoods::Basket};
  for (allGoods kind : kinds) {
    // Checked before each good is added, so owning none, one, two or three of the four must not
    // count as sold out.
    EXPECT_FALSE(shop::soldOut(content)) << toString(kind);
    content.goods.set(kind, true);
  }
  EXPECT_TRUE(shop::soldOut(content));
}

// The sign is written once, in front of the dollar, also for amounts under a dollar: -43 cents is
// -$0.43. A tiny negative sum such as -2.2e-16 rounds to zero cents and must not show a minus.
TEST(MoneyTest, AmountsReadWithTwoDecimalsAndTheSignBeforeTheDollar) {
  const std::pair<Money, const char*> cases[] = {
      {Money(), "$0.00"},
      {dollarsOf(5), "$5.00"},
      {Money::cents(250), "$2.50"},
      {-Money::cents(43), "-$0.43"},
      {Money::cents(-200), "-$2.00"},
      {Money::cents(7), "$0.07"},
      {Money::fromDollars(0.1 + 0.2), "$0.30"},
      {Money::fromDollars(-2.2e-16), "$0.00"},
  };
  for (const auto& [money, text] : cases) EXPECT_EQ(money.text(), text);
}

}  // namespace
}  // namespace qm

/*
 * Drives the shop page as a player would, by tapping goods and buttons, and checks the screen, the
 * game state and save slot 0 against each other. show() loads a play-through and puts up a page;
 * select() and purchase() tap and pump, after which the tests read texts, rectangles and pixels.
 * Widgets are found by keys such as "good-Shoe", which do not change with the language, and texts
 * are looked up through tr(). Tests that loop over windows or cases take the page down with
 * setRoot(nullptr) before the next round.
 */
#include "shop/ui/shop_page.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/catalogue.h"
#include "shop/shop_rules.h"
#include "support/languages.h"
#include "support/menu_fixture.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

// What the shop answers: the good bought, the savings short of a price, a good already owned.
std::string bought(const std::string& good) {
  // The good's name is translated as well as the sentence around it, so the expected answer is
  // wholly in the current language.
  return fmt(tr(ShopPage::kBoughtAnswer), {{"good", tr(good)}});
}
// Price and savings are passed as finished text such as "$2.50", which is put into the translated
// sentence as it stands.
std::string tooDear(const char* price, const char* savings) {
  return fmt(tr(shop::kTooDear), {{"price", price}, {"savings", savings}});
}
std::string alreadyOwned(const std::string& good) {
  return fmt(tr(shop::kAlreadyOwned), {{"good", tr(good)}});
}

const Goods& goodNamed(const std::string& name) {
  const auto& goods = availableGoods();
  const auto it =
      std::find_if(goods.begin(), goods.end(), [&](const Goods& g) { return g.name == name; });
  EXPECT_NE(it, goods.end()) << name;
  return *it;
}

// Adds the shop's own steps to MenuTest. The helpers read the state through game(), which
// dereferences gameContent, so show() has to come first in a test.
class ShopPageTest : public MenuTest {
 protected:
  // Loads a play-through in the shop, written to slot 0, and shows the shop.
  ShopPage& show(Money money, std::vector<allGoods> owned = {}) {
    GameContent game("Job");
    game.stage = GameStage::shop;
    game.savePosition = 0;
    game.money = money;
    for (allGoods kind : owned) game.goods.set(kind, true);
    // The play-through is loaded before the page is built, so the first frame already shows its
    // savings and owned goods.
    send(global::LoadGame{game});
    // The page is handed over to the tester, so the returned reference must not be used after
    // setRoot(nullptr) or another show().
    ShopPage& page = tester_.pumpWidget(std::make_unique<ShopPage>());
    tester_.pump();
    return page;
  }
  void tap(const ui::Finder& finder) {
    tester_.tap(finder);
    // Without this pump the widgets looked up next could still be those from before the tap.
    tester_.pump();
  }
  void select(const std::string& name) { tap(tester_.findByKey("good-" + name)); }
  void purchase() { tap(tester_.findByKey("shop-purchase")); }
  const GameContent& game() const { return *state().gameContent; }
  bool markedOwned(const std::string& name) const {
    return tester_.exists(tester_.findByKey("owned-" + name));
  }
  // Maps each good's name to its rectangle, so that two whole layouts can be compared with one ==.
  std::map<std::string, ui::Rect> entryPlaces() const {
    std::map<std::string, ui::Rect> places;
    for (const Goods& good : availableGoods()) {
      places[good.name] = tester_.rectOf(tester_.findByKey("good-" + good.name));
    }
    return places;
  }
  // The colour of the entry's outline, halfway down its left edge (inside the 8-pixel margin).
  ui::Color outlineOf(const std::string& name) {
    const ui::Rect r = tester_.rectOf(tester_.findByKey("good-" + name));
    return tester_.pixelAt(int(r.x + 8), int(r.y + r.height / 2));
  }
};

// One press of Purchase: the savings before it, the good chosen, and what must hold afterwards.
// When bought is false, savings equals money.
struct Boundary {
  std::int64_t money;  // cents
  std::string good;
  bool bought;
  std::int64_t savings;  // cents, after the press
  std::string answer;
};

// The shop's answers in each language: the goods and buttons are found by their keys, the texts
// through the catalogue.
using ShopInEachLanguage = InEachLanguage<ShopPageTest>;

TEST_P(ShopInEachLanguage, PurchaseGoesThroughOnlyWhenTheSavingsCoverThePrice) {
  // The table is built inside the test body, so tr() in the answers uses the language in force for
  // this run. 500 - 250 leaves 250 for the Shoe, and 250 - 250 leaves nothing but is still
  // allowed; 499 is one cent too little for the Jacket.
  const Boundary cases[] = {
      // A price equal to the savings may be paid.
      {500, "Jacket", true, 0, bought("Jacket")},
      {499, "Jacket", false, 499, tooDear("$5.00", "$4.99")},
      {500, "Shoe", true, 250, bought("Shoe")},
      {250, "Shoe", true, 0, bought("Shoe")},
      {190, "Shoe", false, 190, tooDear("$2.50", "$1.90")},
  };
  for (const Boundary& c : cases) {
    SCOPED_TRACE(c.good + " with " + std::to_string(c.money));
    ShopPage& page = show(Money::cents(c.money));
    const Goods& good = goodNamed(c.good);
    // Kept as a copy from before the press, so a refused purchase can be shown to leave the slot
    // as it was.
    const std::optional<GameContent> before = saves_->getGame(0);
    select(c.good);
    // An ASSERT, because the checks after the press mean nothing if the tap did not select the
    // good.
    ASSERT_EQ(page.selected(), good.kind);
    purchase();

    EXPECT_EQ(game().goods.at(good.kind), c.bought);
    // The savings line must follow the purchase on the same page, without the page being built
    // again by the test.
    EXPECT_TRUE(tester_.exists(shop::savingsText(Money::cents(c.savings))));
    EXPECT_EQ(page.answer(), c.answer);
    EXPECT_TRUE(tester_.exists(c.answer)) << "the shop says why, or what was bought";
    EXPECT_TRUE(tester_.exists(tester_.findByKey("good-" + c.good))) << "it keeps its place";
    EXPECT_EQ(markedOwned(c.good), c.bought);
    const std::optional<GameContent> slot = saves_->getGame(0);
    if (!c.bought) {
      EXPECT_EQ(slot, before) << "nothing is written";
    } else {
      ASSERT_TRUE(slot);
      EXPECT_TRUE(slot->goods.at(good.kind)) << "the purchase is written to the slot";
      EXPECT_EQ(slot->money, Money::cents(c.money) - good.price);
      EXPECT_FALSE(page.selected()) << "the selection is cleared after a purchase";
    }
    EXPECT_EQ(state().stage, GameStage::shop);
    // Takes the page down so that the next case starts without this one's selection and answer.
    tester_.setRoot(nullptr);
  }
}

// The first press clears the selection, so the second has nothing to buy. The Phone costs $5: $20
// becomes $15 and must not become $10.
TEST_F(ShopPageTest, ASecondPressDoesNotBuyTheSameGoodAgain) {
  show(dollarsOf(20));
  select("Phone");
  purchase();
  ASSERT_TRUE(game().goods.at(allGoods::Phone));
  ASSERT_EQ(game().money, dollarsOf(15));
  purchase();
  EXPECT_EQ(game().money, dollarsOf(15));
  EXPECT_TRUE(tester_.exists(shop::savingsText(dollarsOf(15))));
}

TEST_F(ShopPageTest, PurchaseWithoutSelectionBuysNothingAndSaysWhatToDo) {
  // Savings that cover any of the goods, so a purchase is stopped only by the missing selection.
  show(dollarsOf(20));
  purchase();
  EXPECT_EQ(game().money, dollarsOf(20));
  for (const auto& [kind, owned] : game().goods) EXPECT_FALSE(owned) << toString(kind);
  EXPECT_TRUE(tester_.exists(tr("Choose a good first.")));
}

TEST_F(ShopPageTest, TooLittleMoneySaysWhyInBothOrientationsUntilAnotherGoodIsChosen) {
  for (bool landscape : {true, false}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    tester_.setWindowSize(landscape ? 1280 : 720, landscape ? 720 : 1280);
    // $1.90 is below both the $2.50 Shoe and the $2.00 Basket, so both presses are refused, and
    // the two answers differ in the price they name.
    show(Money::cents(190));
    select("Shoe");
    purchase();
    EXPECT_TRUE(tester_.exists(tooDear("$2.50", "$1.90")));
    const ui::Rect line = tester_.rectOf(tester_.findByKey("shop-answer"));
    EXPECT_GE(line.x, 0);
    EXPECT_LE(line.right(), landscape ? 1280 : 720) << "the whole line is in the window";
    EXPECT_FALSE(game().goods.at(allGoods::Shoe));
    select("Basket");
    // The old answer has to go as soon as another good is selected, before Purchase is pressed;
    // otherwise it would still name the Shoe's price.
    EXPECT_FALSE(tester_.exists(tester_.findByKey("shop-answer"))) << "a new choice, a new answer";
    purchase();
    EXPECT_TRUE(tester_.exists(tooDear("$2.00", "$1.90")));
    tester_.setRoot(nullptr);
  }
}

TEST_F(ShopPageTest, ABoughtGoodKeepsItsPlaceSoTheNextClickDoesNotBuyTheNextGood) {
  for (bool landscape : {true, false}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    tester_.setWindowSize(landscape ? 1280 : 720, landscape ? 720 : 1280);
    show(dollarsOf(20));
    const std::map<std::string, ui::Rect> before = entryPlaces();
    const ui::Rect shoe = before.at("Shoe");
    // A fixed point in the window, worked out before the purchase. Finding the Shoe by its key
    // again would follow it if it moved and so miss the very mistake this test is about.
    const ui::Point onShoe{shoe.x + shoe.width / 2, shoe.y + shoe.height / 2};
    tester_.tap(onShoe);
    tester_.pump();
    purchase();
    ASSERT_TRUE(game().goods.at(allGoods::Shoe));
    // Rectangles are compared exactly, so a change of size counts as well as a move.
    EXPECT_EQ(entryPlaces(), before) << "no good moved";
    EXPECT_TRUE(markedOwned("Shoe"));

    // The player clicks the same place and presses Purchase again, as after the first good.
    tester_.tap(onShoe);
    tester_.pump();
    purchase();
    // $20.00 - $2.50 = $17.50, taken once. Had the list closed up, the same point could have hit
    // another good and the savings would cover it.
    EXPECT_EQ(game().money, dollarsOf(20) - goodNamed("Shoe").price) << "nothing more was bought";
    EXPECT_FALSE(game().goods.at(allGoods::Jacket));
    EXPECT_TRUE(tester_.exists(alreadyOwned("Shoe")));
    tester_.setRoot(nullptr);
  }
}

// Tests that do not look at the grid set columns to 0 and leave it unread.
struct Window {
  float width, height;
  int columns;
};

// Columns are the width divided by 150, rounded down, but at least one and no more than the four
// goods: 450 gives 3, 149 gives 1, and 720 gives 4 though the quotient is 4.8.
TEST_F(ShopPageTest, PortraitGridHasOneColumnPer150Pixels) {
  const Window windows[] = {{450, 800, 3}, {149, 800, 1}, {300, 800, 2}, {720, 1280, 4}};
  for (const Window& w : windows) {
    SCOPED_TRACE(std::to_string(int(w.width)) + " wide");
    tester_.setWindowSize(w.width, w.height);
    show(dollarsOf(5));
    // Distinct left and top edges stand for columns and rows, so goods in one column must share
    // exactly the same x, and goods in one row the same y.
    std::set<float> columns, rows;
    for (const Goods& good : availableGoods()) {
      const ui::Rect r = tester_.rectOf(tester_.findByKey("good-" + good.name));
      columns.insert(r.x);
      rows.insert(r.y);
      EXPECT_FLOAT_EQ(r.width, w.width / float(w.columns));
    }
    EXPECT_EQ(int(columns.size()), w.columns);
    // Four goods divided by the columns, rounded up: with 3 columns (4 + 3 - 1) / 3 = 2 rows, with
    // 4 columns 7 / 4 = 1.
    EXPECT_EQ(int(rows.size()), (4 + w.columns - 1) / w.columns);
    EXPECT_EQ(shop::columnsFor(w.width), w.columns);
    tester_.setRoot(nullptr);
  }
}

TEST_F(ShopPageTest, PricesAndSavingsReadTheSameInBothOrientations) {
  const Window windows[] = {{1280, 720, 0}, {720, 1280, 0}};
  for (const Window& w : windows) {
    SCOPED_TRACE(std::to_string(int(w.width)) + "x" + std::to_string(int(w.height)));
    tester_.setWindowSize(w.width, w.height);
    show(dollarsOf(5));
    EXPECT_TRUE(tester_.exists(tr("Shop")));
    EXPECT_TRUE(tester_.exists(shop::savingsText(dollarsOf(5))));
    EXPECT_EQ(tester_.count(tester_.find("$2.50")), 1u);
    // Both the Jacket and the Phone cost $5.00. The savings line also contains that amount but is
    // not counted, as its whole text differs.
    EXPECT_EQ(tester_.count(tester_.find("$5.00")), 2u);
    EXPECT_EQ(tester_.count(tester_.find("$2.00")), 1u);
    tester_.setRoot(nullptr);
  }
  EXPECT_EQ(shop::savingsText(Money::fromDollars(0.1 + 0.2)), "your savings: $0.30");
}

TEST_F(ShopPageTest, OwnedGoodsAreMarkedInTheirPlaceAndCannotBeBoughtTwice) {
  for (bool landscape : {true, false}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    tester_.setWindowSize(landscape ? 1280 : 720, landscape ? 720 : 1280);
    // $5 would pay for the Phone, so the refusal below has to come from owning it and not from the
    // price.
    show(dollarsOf(5), {allGoods::Shoe, allGoods::Phone});
    const std::map<std::string, bool> owned = {
        {"Shoe", true}, {"Jacket", false}, {"Phone", true}, {"Basket", false}};
    for (const auto& [name, isOwned] : owned) {
      EXPECT_TRUE(tester_.exists(tester_.findByKey("good-" + name))) << name;
      EXPECT_EQ(markedOwned(name), isOwned) << name;
    }
    EXPECT_EQ(tester_.count(tester_.find(tr("Owned"))), 2u);
    // The Shoe is the one good priced $2.50, so the text disappears from the page once the Shoe is
    // owned.
    EXPECT_FALSE(tester_.exists("$2.50")) << "an owned good shows no price";
    const std::optional<GameContent> before = saves_->getGame(0);
    select("Phone");
    purchase();
    EXPECT_EQ(game().money, dollarsOf(5));
    EXPECT_TRUE(tester_.exists(alreadyOwned("Phone")));
    EXPECT_EQ(saves_->getGame(0), before) << "nothing is written";
    // Two goods are still for sale, so the sign must stay away.
    EXPECT_FALSE(tester_.exists(tester_.findByKey("shop-sold-out")));
    tester_.setRoot(nullptr);
  }
}

// The sign has to appear on the page already shown, right after the purchase, and not just when
// the shop is opened with everything owned.
TEST_F(ShopPageTest, BuyingTheLastGoodHangsUpTheSoldOutSign) {
  show(dollarsOf(20), {allGoods::Shoe, allGoods::Jacket, allGoods::Phone});
  EXPECT_FALSE(tester_.exists(tester_.findByKey("shop-sold-out")));
  select("Basket");
  purchase();
  ASSERT_TRUE(game().goods.at(allGoods::Basket));
  EXPECT_TRUE(tester_.exists(tester_.findByKey("shop-sold-out")));
  EXPECT_TRUE(tester_.exists(tr("You own everything the shop sells.")));
  EXPECT_EQ(tester_.count(tester_.find(tr("Owned"))), 4u);
}

TEST_F(ShopPageTest, WithEverythingOwnedTheShopSaysSoldOutAndLeavingStillLeadsToTheTower) {
  const std::vector<allGoods> all = {allGoods::Shoe, allGoods::Jacket, allGoods::Phone,
                                     allGoods::Basket};
  for (bool landscape : {true, false}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    tester_.setWindowSize(landscape ? 1280 : 720, landscape ? 720 : 1280);
    // Loads the shop stage again for the second orientation, since the first round ends in the
    // tower.
    show(dollarsOf(20), all);
    for (const Goods& good : availableGoods()) EXPECT_TRUE(markedOwned(good.name)) << good.name;
    // The sign is drawn from the shop's own art: its middle is not the black of the background.
    const ui::Rect sign = tester_.rectOf(tester_.findByKey("shop-sold-out"));
    EXPECT_GE(sign.x, 0);
    EXPECT_LE(sign.right(), landscape ? 1280 : 720);
    const ui::Rect picture = tester_.rectOf(tester_.findByKey("sold-out-sign"));
    // Samples a single pixel at the middle of the width and 45 % down the picture; a picture that
    // failed to draw would leave the background there.
    EXPECT_NE(tester_.pixelAt(int(picture.x + picture.width / 2),
                              int(picture.y + picture.height * 0.45f)),
              ui::colors::black);
    // Pressed with nothing selected and plenty of money: the button must do no harm in a sold-out
    // shop.
    purchase();
    EXPECT_EQ(game().money, dollarsOf(20));
    tap(tester_.findByKey("shop-quit"));
    EXPECT_EQ(state().stage, GameStage::tower);
    // Guards the dereference on the next line, which needs a game in the slot.
    ASSERT_TRUE(saves_->getGame(0));
    EXPECT_EQ(saves_->getGame(0)->stage, GameStage::tower) << "leaving the shop is saved";
    tester_.setRoot(nullptr);
  }
}

// In portrait a description is shown just for the selected good, so choosing the Basket must both
// hide the Jacket's text and return its outline to the idle colour.
TEST_F(ShopPageTest, SelectionLightsTheOutlineAndShowsTheDescriptionInPortrait) {
  tester_.setWindowSize(720, 1280);
  show(dollarsOf(5));
  EXPECT_FALSE(tester_.exists(tr(goodNamed("Jacket").description)));
  // Taken before any selection, as the reference for the unselected entries later on.
  const ui::Color idle = outlineOf("Jacket");
  select("Jacket");
  EXPECT_TRUE(tester_.exists(tr(goodNamed("Jacket").description)));
  EXPECT_EQ(outlineOf("Jacket"), ui::colors::white);
  EXPECT_EQ(outlineOf("Shoe"), idle);
  // White at 30 % over black is about 255 * 0.3 = 76, and the bounds of 40 and 120 leave room for
  // blending while ruling out both full white and no outline.
  EXPECT_LT(idle.r, 120) << "an unselected outline is white at 30 %";
  EXPECT_GT(idle.r, 40);
  select("Basket");
  EXPECT_FALSE(tester_.exists(tr(goodNamed("Jacket").description)));
  EXPECT_TRUE(tester_.exists(tr(goodNamed("Basket").description)));
  EXPECT_EQ(outlineOf("Jacket"), idle);
}

TEST_F(ShopPageTest, LandscapeListIsTwoThirdsWideAndAtMost500High) {
  // The two heights fall on either side of the 500 limit: in a 720 high window the list stops at
  // 500, in a 400 high one it fills the height.
  const Window windows[] = {{1280, 720, 0}, {1000, 400, 0}};
  for (const Window& w : windows) {
    SCOPED_TRACE(std::to_string(int(w.width)) + "x" + std::to_string(int(w.height)));
    tester_.setWindowSize(w.width, w.height);
    show(dollarsOf(5));
    const ui::Rect list = tester_.rectOf(tester_.findByKey("shop-list"));
    EXPECT_FLOAT_EQ(list.width, w.width * 2 / 3);
    EXPECT_FLOAT_EQ(list.height, std::min(500.f, w.height));
    EXPECT_GT(list.x, tester_.rectOf(tester_.findByKey("shop-purchase")).right())
        << "the list is on the right";
    // Every entry carries its own description in landscape.
    for (const Goods& good : availableGoods()) EXPECT_TRUE(tester_.exists(tr(good.description)));
    const ui::Rect jacket = tester_.rectOf(tester_.findByKey("good-Jacket"));
    // Entries span the full list here, unlike the portrait grid, where the width is shared between
    // columns.
    EXPECT_FLOAT_EQ(jacket.width, list.width);
    tester_.setRoot(nullptr);
  }
}

// The labels differ in length with the language, so the limits are on the label's own rectangle:
// narrower than the 200 wide button, and under 30 high, which a second line would exceed.
TEST_F(ShopPageTest, ButtonsAre200WideAndHoldTheirLabelsOnOneLine) {
  for (bool landscape : {true, false}) {
    tester_.setWindowSize(landscape ? 1280 : 720, landscape ? 720 : 1280);
    show(dollarsOf(5));
    for (const std::string& label : {tr("Purchase"), tr("Leave the shop")}) {
      // The label sits inside the button; the button is the widget the tap reaches.
      const ui::Rect labelRect = tester_.rectOf(tester_.find(label));
      EXPECT_LT(labelRect.width, 200.f) << label;
      EXPECT_LT(labelRect.height, 30.f) << label << " is on one line";
    }
    EXPECT_FLOAT_EQ(tester_.rectOf(tester_.findByKey("shop-purchase")).width, 200.f);
    EXPECT_FLOAT_EQ(tester_.rectOf(tester_.findByKey("shop-quit")).width, 200.f);
    tester_.setRoot(nullptr);
  }
}

// A TEST_P body is run only through an instantiation of its suite; without this line the purchase
// test above would not run in any language.
INSTANTIATE_IN_EACH_LANGUAGE(ShopInEachLanguage);

}  // namespace
}  // namespace qm

/*
 * Checks the plain records behind the game state: the game content, the goods on sale, the enums,
 * the state and its events. The expected values are spelled out in full, so a changed default,
 * field order or number format shows up here. Two rules run through the tests: maps compare and
 * hash without regard to the order of their entries, while text forms print the entries in the
 * order they are held. Long text forms are checked by their beginning where the rest belongs to a
 * nested record.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "state/game_content.h"
#include "state/global_event.h"
#include "state/global_state.h"
#include "state/goods.h"

namespace qm {
namespace {

TEST(GameContent, NameAloneTakesEveryNewGameValue) {
  // Every field is assigned by hand, so the test does not lean on the constructor's own defaults
  // and fails when one of them changes.
  GameContent full("Bob");
  full.difficulty = std::nullopt;
  full.hintShown = {{GameStage::field, false}, {GameStage::tower, false}, {GameStage::shop, false}};
  full.builtTower = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
  full.blocks = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
  full.stage = GameStage::introduction;
  full.day = 1;
  full.goods = {{allGoods::Basket, false},
                {allGoods::Jacket, false},
                {allGoods::Phone, false},
                {allGoods::Shoe, false}};
  full.savePosition = std::nullopt;
  full.money = dollarsOf(5);
  full.health = 1.0;
  EXPECT_EQ(GameContent("Bob"), full);
  EXPECT_EQ(GameContent("Bob").hash(), full.hash());
}

// Counts and the day print as whole numbers, while money and health keep a decimal place even when
// whole, as in 5.0 and 1.0. Fields without a value print as null.
TEST(GameContent, TextFormOfANewGame) {
  EXPECT_EQ(
      GameContent("Bob").toString(),
      "GameContent(name: Bob, difficulty: null, hintShown: {GameStage.field: false, "
      "GameStage.tower: false, GameStage.shop: false}, builtTower: {0: 0, 1: 0, 2: 0, 3: 0, "
      "4: 0}, blocks: {0: 0, 1: 0, 2: 0, 3: 0, 4: 0, 5: 0}, stage: GameStage.introduction, "
      "day: 1, goods: {allGoods.Basket: false, allGoods.Jacket: false, allGoods.Phone: false, "
      "allGoods.Shoe: false}, savePosition: null, money: 5.0, health: 1.0)");
}

TEST(GameContent, MapsInAnotherOrderAreEqualButPrintInTheirOwnOrder) {
  GameContent a("Ann");
  GameContent b("Ann");
  // The same five entries in reverse. Equality and hash must not notice, so the hash has to
  // combine the entries in a way that does not depend on their order.
  b.builtTower = {{4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}};
  b.goods = {{allGoods::Shoe, false},
             {allGoods::Phone, false},
             {allGoods::Jacket, false},
             {allGoods::Basket, false}};
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_NE(a.toString(), b.toString());

  // The result of with is assigned back to the field. One count going from 0 to 1 is enough to
  // make the records unequal.
  b.builtTower = b.builtTower.with(2, 1);
  EXPECT_NE(a, b);
}

TEST(GameContent, CopyWithAnOptionalFieldCleared) {
  GameContent a("Ann");
  a.savePosition = 2;
  GameContent b = a;
  // Clearing the slot in the copy must leave the original at 2, so the two may not share the
  // field.
  b.savePosition = std::nullopt;
  EXPECT_FALSE(b.savePosition.has_value());
  EXPECT_EQ(a.savePosition, 2);
  EXPECT_NE(a, b);
}

TEST(GameContent, AbsentNameAndNumbersPrintAsTheGameWritesThem) {
  GameContent c(std::nullopt);
  c.money = Money::cents(250);
  // This is what 0.1 + 0.2 gives in double precision. Printing fewer digits would yield 0.3, which
  // reads back as a different number.
  c.health = 0.30000000000000004;
  c.day = 12;
  const std::string text = c.toString();
  // Searching backwards from position 0 can match at the very start alone, so this is a test for a
  // prefix.
  EXPECT_EQ(text.rfind("GameContent(name: null, difficulty: null,", 0), 0u);
  EXPECT_NE(text.find("day: 12, "), std::string::npos);
  // The closing bracket in the searched text pins health as the last field.
  EXPECT_NE(text.find("money: 2.5, health: 0.30000000000000004)"), std::string::npos);
}

// The catalogue has an order of its own, Shoe first and Basket last, unlike the goods map of a new
// record, which starts with Basket. Other tests take entry 0 and count on its price of 2.50.
TEST(Goods, CatalogueOrderAndPrices) {
  const auto& goods = availableGoods();
  ASSERT_EQ(goods.size(), 4u);
  EXPECT_EQ(goods.front().name, "Shoe");
  EXPECT_EQ(goods.front().price, Money::cents(250));
  EXPECT_EQ(goods.front().kind, allGoods::Shoe);
  EXPECT_EQ(goods.back().name, "Basket");
  EXPECT_EQ(goods.back().price, dollarsOf(2));
  EXPECT_EQ(goods[2].description, "Lets you know where the building blocks are.");
}

TEST(Enums, TextFormsAndIndicesWithoutAMember) {
  EXPECT_EQ(toString(GameStage::cover), "GameStage.cover");
  EXPECT_EQ(toString(GameStage::wallet), "GameStage.wallet");
  EXPECT_EQ(toString(Difficulty::tough), "Difficulty.tough");
  EXPECT_EQ(toString(allGoods::Basket), "allGoods.Basket");
  // An index that names no member falls back to a fixed one instead of failing: 9 gives cover, and
  // below 7 gives simple and 4 gives Shoe. Index 5 is a real one and gives day.
  EXPECT_EQ(gameStageFromIndex(9), GameStage::cover);
  EXPECT_EQ(gameStageFromIndex(5), GameStage::day);
  EXPECT_EQ(difficultyFromIndex(7), Difficulty::simple);
  EXPECT_EQ(allGoodsFromIndex(4), allGoods::Shoe);
}

TEST(GlobalState, TextForm) {
  EXPECT_EQ(GlobalState{}.toString(), "GlobalState(stage: GameStage.cover, gameContent: null)");
  // The state's stage is separate from the one inside the record: here it is day, while a new
  // record for Al stands at the introduction.
  GlobalState s{GameStage::day, GameContent("Al")};
  EXPECT_EQ(
      s.toString().rfind("GlobalState(stage: GameStage.day, gameContent: GameContent(name: Al,", 0),
      0u);
}

TEST(GlobalEvent, TextFormsOfEveryVariant) {
  using namespace global;
  // The printed names are fixed text and need not match the C++ ones: SetName prints as name, and
  // the map of UpdateTower prints as towerbuilt.
  const std::vector<std::pair<GlobalEvent, std::string>> cases = {
      {SetName{"Bob"}, "GlobalEvent.name(name: Bob)"},
      {SetDifficulty{Difficulty::real}, "GlobalEvent.difficulty(difficulty: Difficulty.real)"},
      {ChangeStage{GameStage::shop}, "GlobalEvent.changeStage(stage: GameStage.shop)"},
      {UpdateBlock{{{0, 1}}}, "GlobalEvent.updateBlock(blocks: {0: 1})"},
      {UpdateTower{{{4, 6}}}, "GlobalEvent.updateTower(towerbuilt: {4: 6})"},
      {AddBlock{{{2, 1}, {6, 2}}}, "GlobalEvent.addBlock(blocks: {2: 1, 6: 2})"},
      {DayPass{}, "GlobalEvent.dayPass()"},
      {SetSavePosition{2}, "GlobalEvent.setSavePosition(position: 2)"},
      {UpdateMoney{dollarsOf(3)}, "GlobalEvent.updateMoney(money: 3.0)"},
      {Quit{}, "GlobalEvent.quit()"},
      {UpdateHealth{0.5}, "GlobalEvent.updateHealth(health: 0.5)"},
      {FinishTutorial{GameStage::tower}, "GlobalEvent.finishTutorial(stage: GameStage.tower)"},
  };
  for (const auto& [event, text] : cases) EXPECT_EQ(toString(event), text);
  // Purchase and LoadGame carry a whole good or record, whose text has its own tests, so the
  // beginning is enough here.
  EXPECT_EQ(
      toString(GlobalEvent{Purchase{availableGoods()[0]}}).rfind("GlobalEvent.purchase(good: ", 0),
      0u);
  EXPECT_EQ(toString(GlobalEvent{LoadGame{GameContent("X")}})
                .rfind("GlobalEvent.loadGame(game: GameContent(name: X,", 0),
            0u);
}

TEST(GlobalEvent, EqualityAndHashFollowValues) {
  using namespace global;
  GlobalEvent a = AddBlock{{{2, 1}, {6, 2}}};
  // The same two entries the other way round. Events holding maps follow the maps' rule, so order
  // affects neither equality nor hash.
  GlobalEvent b = AddBlock{{{6, 2}, {2, 1}}};
  GlobalEvent c = UpdateBlock{{{2, 1}, {6, 2}}};
  EXPECT_EQ(a, b);
  EXPECT_EQ(hashOf(a), hashOf(b));
  EXPECT_NE(a, c);  // same fields, another variant
}

}  // namespace
}  // namespace qm

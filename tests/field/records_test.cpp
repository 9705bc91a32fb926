// The field's records: the trash catalogue, the bag items made from pickups, the field's scale,
// GameState and GameEvent.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "field/bag_items.h"
#include "field/field_scale.h"
#include "field/game_event.h"
#include "field/game_state.h"
#include "field/trash.h"
#include "platform/core/text.h"

namespace qm::field {
namespace {

using engine::Vec2;

// The generator the field's draws come from: seeded, so every case draws the same.
class FieldRecords : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the seed starts over every time and no
  // test's draws depend on which tests ran before it. Within one test the draws do advance it.
  Random random_{20261218};
};

TEST(FieldScale, TheScaleOfAViewIsItsShorterSideOver960) {
  struct Row {
    Vec2 view;
    double ratio;
  };
  // A landscape and a portrait view with the same shorter side must agree: 720 / 960 = 0.75 both
  // ways round. 1080 / 960 = 1.125 shows that the ratio may exceed 1. The square's ratio has no
  // short decimal form, so it is written as the division to match exactly.
  for (const Row& row : std::vector<Row>{{{1280, 720}, 0.75},
                                         {{720, 1280}, 0.75},
                                         {{1920, 1080}, 1.125},
                                         {{800, 800}, 800.0 / 960}}) {
    const FieldScale scale = FieldScale::forView(row.view);
    EXPECT_EQ(scale.vratio(), row.ratio) << row.view.x << " x " << row.view.y;
    EXPECT_EQ(scale, FieldScale(row.ratio));
  }
  // 0.75 is exact in binary, so the scaled sides can be compared without a tolerance, even the odd
  // one: 196 × 0.75 = 147.
  const FieldScale scale(0.75);
  EXPECT_EQ(scale.v32(), (Vec2{24, 24}));
  EXPECT_EQ(scale.v48(), (Vec2{36, 36}));
  EXPECT_EQ(scale.v64(), (Vec2{48, 48}));
  EXPECT_EQ(scale.v96(), (Vec2{72, 72}));
  EXPECT_EQ(scale.v128(), (Vec2{96, 96}));
  EXPECT_EQ(scale.v196(), (Vec2{147, 147}));
  EXPECT_EQ(scale.v256(), (Vec2{192, 192}));
  EXPECT_EQ(FieldScale().vratio(), 1);
}

TEST_F(FieldRecords, TrashCatalogue) {
  // 0.625 is also exact in binary, so the sides below come out as exactly 40, 60, 40 and 30.
  const FieldScale scale(0.625);
  struct Row {
    std::string image;
    std::string description;
    double side;
  };
  const std::vector<Row> rows = {
      {"wood", "A piece of mouldy wood", 64 * 0.625},
      {"bag", "A bag of trash", 96 * 0.625},
      {"bottle", "A beer bottle. No beer inside.", 64 * 0.625},
      {"can", "A coke can.", 48 * 0.625},
  };
  const std::vector<Trash> trash = availableTrashs(scale);
  // Both sizes are asserted before the loop, because it indexes the catalogue and the image list
  // by the rows' count and would read past the end of a shorter one.
  ASSERT_EQ(trash.size(), rows.size());
  ASSERT_EQ(kTrashImages.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(trash[i].image, rows[i].image);
    // The image list must keep the catalogue's order. The tests below rely on that order too,
    // picking wood, bag, bottle and can as 0, 1, 2 and 3.
    EXPECT_EQ(kTrashImages[i], rows[i].image);
    EXPECT_EQ(trash[i].description, rows[i].description);
    EXPECT_EQ(trash[i].size, (Vec2{rows[i].side, rows[i].side})) << rows[i].image;
  }
  // Another scale, other sizes: each visit has the catalogue of its own.
  EXPECT_EQ(availableTrashs(FieldScale(1.125))[3].size, (Vec2{54, 54}));
}

TEST_F(FieldRecords, FixedTrashAlwaysWeighsAndSellsTheSame) {
  const std::vector<Trash> catalogue = availableTrashs(FieldScale());
  struct Row {
    int index;
    double weight;
    std::int64_t cents;
  };
  // Index 1, the bag, is left out because its weight and price are drawn; the tests after this one
  // cover it.
  for (const Row& row : std::vector<Row>{{0, 1.5, 40}, {2, 1.0, 30}, {3, 0.7, 30}}) {
    // The same generator is handed in each time, so a weight or price that depended on a draw
    // would be likely to change between the three passes.
    for (int n = 0; n < 3; ++n) {
      const PickableItem item = itemOfTrash(catalogue[row.index], random_);
      EXPECT_EQ(item.weight(), row.weight);
      EXPECT_EQ(item.price(), Money::cents(row.cents));
    }
  }
  // Comparing whole items also checks the description and image, and that 0.4 dollars equals the
  // 40 cents expected above.
  EXPECT_EQ(itemOfTrash(catalogue[0], random_),
            PickableItem(NormalItem{.description = "A piece of mouldy wood",
                                    .image = "wood",
                                    .weight = 1.5,
                                    .price = Money::fromDollars(0.4)}));
}

// A bag's weight and price come from the generator it is handed: the same seed weighs and prices
// the same bags.
TEST_F(FieldRecords, BagsOfTrashDrawFromTheGeneratorTheyAreHanded) {
  const Trash bag = availableTrashs(FieldScale())[1];
  // Two separate generators advance in step: the nth bag from one must equal the nth from the
  // other. A draw taken from anywhere else would break the pairing.
  Random a(7), b(7);
  for (int n = 0; n < 5; ++n) EXPECT_EQ(itemOfTrash(bag, a), itemOfTrash(bag, b)) << n;
}

TEST_F(FieldRecords, EveryBagOfTrashIsWeighedAndPricedAnewInCents) {
  std::set<double> weights;
  std::set<Money> prices;
  for (int n = 0; n < 10; ++n) {
    const PickableItem item = itemOfTrash(availableTrashs(FieldScale())[1], random_);
    const double w = item.weight();
    const Money p = item.price();
    // Both ends are allowed. In steps of 0.01, 2.00 to 4.00 gives 201 weights, and 20 to 80 cents
    // gives 61 prices.
    EXPECT_TRUE(w >= 2.0 && w <= 4.0) << w;
    EXPECT_TRUE(p >= Money::cents(20) && p <= Money::cents(80)) << p;
    // At most two decimals: the value reads back from its two-decimal text unchanged.
    EXPECT_EQ(w, std::stod(twoDecimals(w)));
    // The sets keep distinct values only, so a size above 1 means that at least two of the ten
    // bags differed.
    weights.insert(w);
    prices.insert(p);
  }
  // Ten draws from 201 weights and 61 prices: all alike would be a draw made once.
  EXPECT_GT(weights.size(), 1u);
  EXPECT_GT(prices.size(), 1u);
  // Rounding goes to the nearest hundredth, not down: 2.345678 becomes 2.35, and 3.999 carries
  // over to 4.0.
  EXPECT_EQ(roundToCents(2.345678), 2.35);
  EXPECT_EQ(roundToCents(3.999), 4.0);
}

TEST_F(FieldRecords, BlocksWeighOnePerCell) {
  // The position in this list is the block index, so its length must match the loop's bound of 7.
  const std::vector<int> cells = {3, 4, 3, 4, 4, 2, 5};
  for (int index = 0; index < 7; ++index) {
    const PickableItem item = itemOfBlock(index);
    // The lines below dereference building(), so the test stops here if the item is of the other
    // kind.
    ASSERT_TRUE(item.isBuilding());
    EXPECT_EQ(item.building()->blockIndex, index);
    EXPECT_EQ(item.building()->weight, cells[index]);
    EXPECT_EQ(item.description(), "A block to build the tower");
  }
}

TEST_F(FieldRecords, GameStateOfANewVisitAndItsTextForm) {
  GameContent content("Job");
  content.health = 0.8;
  GameState state = GameState::forVisit(content, {1280, 720});
  EXPECT_EQ(state.position, (Vec2{1575, 2900}));
  EXPECT_EQ(state.difficulty, Difficulty::real);  // the play-through has none
  EXPECT_EQ(state.health, 0.8);
  EXPECT_EQ(state.goods, content.goods);
  // The whole text is compared, so field order, spacing and number format all count: whole doubles
  // keep their ".0", and the goods are listed by name in alphabetical order.
  EXPECT_EQ(state.toString(),
            "GameState(speed: (0.0, 0.0), moving: false, position: (1575.0, 2900.0), health: "
            "0.8, items: {}, weight: 0.0, maxWeight: 50.0, difficulty: Difficulty.real, goods: "
            "{allGoods.Basket: false, allGoods.Jacket: false, allGoods.Phone: false, "
            "allGoods.Shoe: false})");

  content.difficulty = Difficulty::tough;
  EXPECT_EQ(GameState::forVisit(content, {800, 1000}).difficulty, Difficulty::tough);
  // The start is not simply proportional to the scale. Both expected points fit 2100 × scale
  // across and 4200 × scale - 250 down: 1575 and 2900 at 0.75, 1750 and 3250 at 800 / 960.
  EXPECT_EQ(GameState::forVisit(content, {800, 1000}).position, (Vec2{1750, 3250}));

  state.speed = {-1, 0};
  // Slots 0 and 2 leave a gap, so the text must show each item's own slot number rather than count
  // the items. Setting the items directly leaves the state's weight at 0.0, as the text below
  // expects.
  state.items = {{0, BuildingItem{.blockIndex = 5, .weight = 2}},
                 {2, NormalItem{.description = "A coke can.",
                                .image = "can",
                                .weight = 0.7,
                                .price = Money::fromDollars(0.3)}}};
  // Only the part from the speed to the weight is searched for; the full text was compared above.
  // A block's weight is a whole number and prints as "2", while the state's weight prints as
  // "0.0".
  EXPECT_NE(
      state.toString().find(
          "speed: (-1.0, 0.0), moving: false, position: (1575.0, 2900.0), health: 0.8, "
          "items: {0: PickableItem.building(description: A block to build the tower, blockIndex: "
          "5, weight: 2), 2: PickableItem.normal(description: A coke can., image: can, "
          "weight: 0.7, price: 0.3)}, weight: 0.0"),
      std::string::npos)
      << state.toString();
}

TEST_F(FieldRecords, GameStatesCompareTheirBagsByContent) {
  const PickableItem block = BuildingItem{.blockIndex = 5, .weight = 2};
  const PickableItem can = NormalItem{.description = "A coke can.",
                                      .image = "can",
                                      .weight = 0.7,
                                      .price = Money::fromDollars(0.3)};
  GameState a;
  a.items = {{0, block}, {1, can}};
  GameState b;
  // The same slots and items are listed in the opposite order, which must affect neither equality
  // nor the hash.
  b.items = {{1, can}, {0, block}};
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  // The bags still match, so the position alone has to make the two states unequal.
  b.position = {0, 1e-9};
  EXPECT_NE(a, b);
}

TEST_F(FieldRecords, GameEventTextForms) {
  struct Row {
    GameEvent event;
    std::string text;
  };
  // The rows mix whole, fractional and negative coordinates with a whole-number slot, which prints
  // without a decimal point. The pick row nests the item's own text form inside the event's.
  const std::vector<Row> rows = {
      {game::Move{{1, 0}}, "GameEvent.move(move: (1.0, 0.0))"},
      {game::Move{{0.6, -0.8}}, "GameEvent.move(move: (0.6, -0.8))"},
      {game::SetPosition{{1575, 2900.5}}, "GameEvent.setPosition(position: (1575.0, 2900.5))"},
      {game::Damage{0.01}, "GameEvent.damage(damage: 0.01)"},
      {game::Drop{3}, "GameEvent.drop(index: 3)"},
      {game::Pick{BuildingItem{.blockIndex = 0, .weight = 3}},
       "GameEvent.pick(item: PickableItem.building(description: A block to build the tower, "
       "blockIndex: 0, weight: 3))"},
  };
  for (const Row& row : rows) EXPECT_EQ(toString(row.event), row.text);
  EXPECT_EQ(GameEvent(game::Drop{3}), GameEvent(game::Drop{3}));
  // Two events of the same kind must still differ when their contents do.
  EXPECT_NE(GameEvent(game::Drop{3}), GameEvent(game::Drop{4}));
  EXPECT_EQ(hashOf(game::Move{{1, 0}}), hashOf(game::Move{{1, 0}}));
}

}  // namespace
}  // namespace qm::field

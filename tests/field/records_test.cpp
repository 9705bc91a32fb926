// The field's records: the trash catalogue, the bag items made from pickups, the size constants,
// GameState and GameEvent.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "field/bag_items.h"
#include "field/game_event.h"
#include "field/game_state.h"
#include "field/trash.h"
#include "field/vectors.h"
#include "platform/core/text.h"

namespace qm::field {
namespace {

using engine::Vec2;

// Every case starts as a fresh run, before the size constants are read.
class FieldRecords : public ::testing::Test {
 protected:
  FieldRecords() { cVectors::forget(); }
  ~FieldRecords() override { cVectors::forget(); }
};

TEST_F(FieldRecords, SizeConstantsAreFixedAtTheirFirstRead) {
  Vectors::instance().setRatio({1280, 720});
  EXPECT_DOUBLE_EQ(Vectors::instance().ratio, 0.75);
  EXPECT_EQ(cVectors::v128(), (Vec2{96, 96}));
  EXPECT_EQ(cVectors::vratio(), 0.75);

  // A later ratio reaches only the constants not read yet.
  Vectors::instance().setRatio({1920, 1080});
  EXPECT_EQ(cVectors::v128(), (Vec2{96, 96}));
  EXPECT_EQ(cVectors::vratio(), 0.75);
  EXPECT_EQ(cVectors::v32(), (Vec2{36, 36}));
  EXPECT_EQ(cVectors::v196(), (Vec2{220.5, 220.5}));
}

TEST_F(FieldRecords, TrashCatalogue) {
  Vectors::instance().setRatio({800, 600});  // ratio 0.625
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
  const std::vector<Trash>& trash = availableTrashs();
  ASSERT_EQ(trash.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(trash[i].image, rows[i].image);
    EXPECT_EQ(trash[i].description, rows[i].description);
    EXPECT_EQ(trash[i].size, (Vec2{rows[i].side, rows[i].side})) << rows[i].image;
  }
  // Built once: a later ratio changes nothing.
  Vectors::instance().setRatio({1920, 1080});
  EXPECT_EQ(availableTrashs()[3].size, (Vec2{30, 30}));
}

TEST_F(FieldRecords, FixedTrashAlwaysWeighsAndSellsTheSame) {
  struct Row {
    int index;
    double weight;
    std::int64_t cents;
  };
  for (const Row& row : std::vector<Row>{{0, 1.5, 40}, {2, 1.0, 30}, {3, 0.7, 30}}) {
    for (int n = 0; n < 3; ++n) {
      const PickableItem item = itemOfTrash(availableTrashs()[row.index]);
      EXPECT_EQ(item.weight(), row.weight);
      EXPECT_EQ(item.price(), Money::cents(row.cents));
    }
  }
  EXPECT_EQ(itemOfTrash(availableTrashs()[0]),
            PickableItem(NormalItem{.description = "A piece of mouldy wood",
                                    .image = "wood",
                                    .weight = 1.5,
                                    .price = Money::fromDollars(0.4)}));
}

TEST_F(FieldRecords, EveryBagOfTrashIsWeighedAndPricedAnewInCents) {
  std::set<double> weights;
  std::set<Money> prices;
  for (int n = 0; n < 10; ++n) {
    const PickableItem item = itemOfTrash(availableTrashs()[1]);
    const double w = item.weight();
    const Money p = item.price();
    EXPECT_TRUE(w >= 2.0 && w <= 4.0) << w;
    EXPECT_TRUE(p >= Money::cents(20) && p <= Money::cents(80)) << p;
    // At most two decimals: the value reads back from its two-decimal text unchanged.
    EXPECT_EQ(w, std::stod(twoDecimals(w)));
    weights.insert(w);
    prices.insert(p);
  }
  // Ten draws from 201 weights and 61 prices: all alike would be a draw made once.
  EXPECT_GT(weights.size(), 1u);
  EXPECT_GT(prices.size(), 1u);
  EXPECT_EQ(roundToCents(2.345678), 2.35);
  EXPECT_EQ(roundToCents(3.999), 4.0);
}

TEST_F(FieldRecords, BlocksWeighOnePerCell) {
  const std::vector<int> cells = {3, 4, 3, 4, 4, 2, 5};
  for (int index = 0; index < 7; ++index) {
    const PickableItem item = itemOfBlock(index);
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
  EXPECT_EQ(state.toString(),
            "GameState(speed: (0.0, 0.0), moving: false, position: (1575.0, 2900.0), health: "
            "0.8, items: {}, weight: 0.0, maxWeight: 50.0, difficulty: Difficulty.real, goods: "
            "{allGoods.Basket: false, allGoods.Jacket: false, allGoods.Phone: false, "
            "allGoods.Shoe: false})");

  content.difficulty = Difficulty::tough;
  EXPECT_EQ(GameState::forVisit(content, {800, 1000}).difficulty, Difficulty::tough);
  EXPECT_EQ(GameState::forVisit(content, {800, 1000}).position, (Vec2{1750, 3250}));

  state.speed = {-1, 0};
  state.items = {{0, BuildingItem{.blockIndex = 5, .weight = 2}},
                 {2, NormalItem{.description = "A coke can.",
                                .image = "can",
                                .weight = 0.7,
                                .price = Money::fromDollars(0.3)}}};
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
  b.items = {{1, can}, {0, block}};
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  b.position = {0, 1e-9};
  EXPECT_NE(a, b);
}

TEST_F(FieldRecords, GameEventTextForms) {
  struct Row {
    GameEvent event;
    std::string text;
  };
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
  EXPECT_NE(GameEvent(game::Drop{3}), GameEvent(game::Drop{4}));
  EXPECT_EQ(hashOf(game::Move{{1, 0}}), hashOf(game::Move{{1, 0}}));
}

}  // namespace
}  // namespace qm::field

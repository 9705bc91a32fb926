/*
 * Checks how the state holder turns events into new states: movement, damage and the contents of
 * the bag. Events wait in the event loop until send() runs what is due, and a state equal to the
 * current one is not passed on, so `emitted` grows by real changes alone. pick() and shouldPick()
 * answer at once instead, with no value for yes or the reason for a refusal; an accepted pick is
 * then handled from the queue.
 */
#include "field/game_bloc.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "field_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"

namespace qm::field {
namespace {

using engine::Vec2;

// Only the weight varies, so two items built with the same weight compare equal, which the slot
// checks rely on.
PickableItem trashOfWeight(double weight) {
  return NormalItem{
      .description = "A bag of trash", .image = "bag", .weight = weight, .price = Money::cents(50)};
}

GameState withGoods(const std::vector<allGoods>& owned) {
  GameState s;
  s.goods = GameContent("Job").goods;
  for (allGoods g : owned) s.goods = s.goods.with(g, true);
  return s;
}

// A bag holding `count` items, slots 0 up, of the given total weight.
GameState bagOf(int count, double weight, double maxWeight = 50) {
  // The slots share the weight equally: bagOf(6, 12) holds items of 2. With a count of 0 the loop
  // body, and so the division, never runs.
  GameState s;
  for (int slot = 0; slot < count; ++slot) s.items.set(slot, trashOfWeight(weight / count));
  s.weight = weight;
  s.maxWeight = maxWeight;
  return s;
}

class GameBlocTest : public ::testing::Test {
 protected:
  // A test may call this again for a fresh bloc, but `emitted` is not cleared and keeps the states
  // of the earlier one.
  void start(GameState initial) {
    bloc_ = std::make_unique<GameBloc>(std::move(initial), loop_);
    subscription_ = bloc_->listen([this](const GameState& s) { emitted.push_back(s); });
  }
  void send(std::initializer_list<GameEvent> events) {
    for (const GameEvent& e : events) bloc_->add(e);
    loop_.runDue();
  }
  const GameState& state() const { return bloc_->state(); }
  GameBloc& bloc() { return *bloc_; }

  std::vector<GameState> emitted;

 private:
  // Members are destroyed in reverse order, so the subscription and the bloc go before the loop,
  // and the loop before its clock.
  ManualClock clock_;
  EventLoop loop_{clock_};
  std::unique_ptr<GameBloc> bloc_;
  Subscription subscription_;
};

TEST_F(GameBlocTest, TheBasketRaisesTheLimitFromTheStart) {
  start(withGoods({allGoods::Basket}));
  EXPECT_EQ(state().maxWeight, 70);
  start(withGoods({allGoods::Shoe, allGoods::Phone}));
  EXPECT_EQ(state().maxWeight, 50);
}

TEST_F(GameBlocTest, MovesAndPositionsAreCopiedIntoTheState) {
  GameState initial;
  initial.moving = true;  // every handler writes false
  start(initial);
  send({game::SetPosition{{10, 20}}, game::Move{{0.6, 0.8}}});
  EXPECT_EQ(state().position, (Vec2{10, 20}));
  EXPECT_EQ(state().speed, (Vec2{0.6, 0.8}));
  EXPECT_FALSE(state().moving);
  ASSERT_EQ(emitted.size(), 2u);

  // The same position again is the same state, which nobody hears.
  send({game::SetPosition{{10, 20}}, game::Move{{0.6, 0.8}}});
  EXPECT_EQ(emitted.size(), 2u);
}

TEST_F(GameBlocTest, DamageIsCutTo70PercentWithoutTheBasketAndAgainWithTheJacket) {
  struct Row {
    std::vector<allGoods> goods;
    double damage;
    double health;
  };
  // Each cut multiplies by 0.7. A hit of 0.05 costs 0.035 without the Basket, and 0.05 * 0.49 =
  // 0.0245 once the Jacket cuts it again. Owning both leaves a single cut: 0.01 costs 0.007.
  const std::vector<Row> rows = {
      {{}, 0.01, 1 - 0.007},
      {{allGoods::Basket}, 0.01, 1 - 0.01},
      {{}, 0.05, 1 - 0.035},
      {{allGoods::Jacket}, 0.01, 1 - 0.0049},
      {{allGoods::Jacket, allGoods::Basket}, 0.01, 1 - 0.007},
      {{allGoods::Jacket, allGoods::Shoe, allGoods::Phone}, 0.05, 1 - 0.0245},
  };
  for (const Row& row : rows) {
    start(withGoods(row.goods));
    send({game::Damage{row.damage}});
    EXPECT_DOUBLE_EQ(state().health, row.health);
  }
  // Health may fall below zero; the dead check looks for that.
  GameState low;
  // A Jacket would bring the hit of 0.01 down to 0.0049 and leave health just above zero, so this
  // state must be one without it.
  low.health = 0.005;
  start(low);
  send({game::Damage{0.01}});
  EXPECT_LT(state().health, 0);
}

TEST_F(GameBlocTest, PickFillsTheLowestFreeSlotAndDropFreesIt) {
  start(bagOf(6, 12));
  send({game::Drop{3}});
  EXPECT_FALSE(state().items.contains(3));
  EXPECT_EQ(state().items.size(), 5u);
  EXPECT_DOUBLE_EQ(state().weight, 10);

  const PickableItem block = BuildingItem{.blockIndex = 1, .weight = 4};
  send({game::Pick{block}});
  EXPECT_EQ(state().items.at(3), block);
  EXPECT_DOUBLE_EQ(state().weight, 14);
  // Slots 0 to 5 are full again, so this item goes into 6 and the weight becomes 10 + 4 + 1.5.
  send({game::Pick{trashOfWeight(1.5)}});
  EXPECT_EQ(state().items.at(6), trashOfWeight(1.5));
  EXPECT_DOUBLE_EQ(state().weight, 15.5);
}

TEST_F(GameBlocTest, DroppingAnEmptySlotChangesNothing) {
  start(bagOf(2, 4));
  const std::size_t before = emitted.size();
  // Slot 5 is merely free, while -1 and 30 lie outside the bag's slots 0 to 29.
  send({game::Drop{5}, game::Drop{-1}, game::Drop{30}});
  EXPECT_EQ(emitted.size(), before);
  EXPECT_EQ(state(), bagOf(2, 4));
}

TEST_F(GameBlocTest, PicksSentButNotHandledYetCountAgainstTheLimits) {
  // Two pickups touched in one frame both ask before either pick is handled: the second is
  // judged with the first in the bag.
  start(bagOf(29, 20));
  EXPECT_EQ(bloc().pick(trashOfWeight(1)), std::nullopt);
  // A refused pick is not queued, so the weight ends at 20 + 1 = 21.
  EXPECT_EQ(bloc().pick(trashOfWeight(2)), "Overitem");
  EXPECT_EQ(bloc().shouldPick(trashOfWeight(0.1)), "Overitem");
  send({});
  EXPECT_EQ(state().items.size(), 30u);
  EXPECT_DOUBLE_EQ(state().weight, 21);

  start(bagOf(2, 44));
  EXPECT_EQ(bloc().pick(trashOfWeight(3)), std::nullopt);
  EXPECT_EQ(bloc().pick(trashOfWeight(3)), std::nullopt);  // 50: the limit itself
  EXPECT_EQ(bloc().pick(trashOfWeight(0.5)), "Overload");
  send({});
  EXPECT_DOUBLE_EQ(state().weight, 50);
  // Handled, they count once: a drop makes room again.
  send({game::Drop{0}});
  EXPECT_EQ(bloc().pick(trashOfWeight(0.5)), std::nullopt);
  send({});
  EXPECT_EQ(state().items.size(), 4u);
}

TEST_F(GameBlocTest, APickSentPastTheQuestionIntoAFullBagChangesNothing) {
  start(bagOf(30, 20));
  const std::size_t before = emitted.size();
  // Sent as an event, the pick skips the check in pick(). With no free slot left, the handler has
  // to leave both items and weight alone.
  send({game::Pick{trashOfWeight(1)}});
  EXPECT_EQ(emitted.size(), before);
  EXPECT_EQ(state(), bagOf(30, 20));
}

TEST_F(GameBlocTest, ShouldPickBoundaries) {
  struct Row {
    const char* what;
    GameState bag;
    double itemWeight;
    std::optional<std::string> answer;
  };
  // Reaching the limit is allowed: 45 + 5 = 50 passes, 45 + 6 does not. The item count is judged
  // before the weight, so 30 items give Overitem even at 49 + 6 = 55. The rows with 70 set the
  // limit directly, with no Basket owned.
  const std::vector<Row> rows = {
      {"empty bag", bagOf(0, 0), 5, std::nullopt},
      {"29 items, the limit reached exactly", bagOf(29, 45), 5, std::nullopt},
      {"29 items, one over the limit", bagOf(29, 45), 6, "Overload"},
      {"30 items even though the weight fits", bagOf(30, 10), 0.5, "Overitem"},
      {"30 items and too heavy: full wins", bagOf(30, 49), 6, "Overitem"},
      {"a heavy block", bagOf(3, 47), 4, "Overload"},
      {"the Basket's limit", bagOf(10, 65, 70), 5, std::nullopt},
      {"over the Basket's limit", bagOf(10, 65, 70), 5.01, "Overload"},
  };
  for (const Row& row : rows) {
    start(row.bag);
    EXPECT_EQ(bloc().shouldPick(trashOfWeight(row.itemWeight)), row.answer) << row.what;
  }
  // A block weighs its cells.
  start(bagOf(1, 46));
  // 46 + 5 = 51 is over the limit of 50, and 46 + 4 just reaches it.
  EXPECT_EQ(bloc().shouldPick(BuildingItem{.blockIndex = 6, .weight = 5}), "Overload");
  EXPECT_EQ(bloc().shouldPick(BuildingItem{.blockIndex = 1, .weight = 4}), std::nullopt);
}

}  // namespace
}  // namespace qm::field

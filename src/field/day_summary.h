#pragma once

#include <vector>

#include "field/game_state.h"
#include "state/enums.h"
#include "state/game_content.h"

namespace qm {

// The day's accounts, settled when the player leaves the field: the trash sold, the blocks brought
// home, the family expense of $2 every day, the new savings and the health restored overnight.
struct DaySummary {
  // What the family costs every day.
  static constexpr Money kFamilyExpense = dollarsOf(2);

  // The selling prices of the trash in the bag, added up.
  Money earned;
  // Block index -> how many of that block the bag holds, in the order first met in the bag.
  IntMap tally;
  // The block index of every block in the bag, in bag order.
  std::vector<int> blocks;
  // The savings after the day: money + earned − the expense.
  Money balance;
  // Health plus the night's recovery for the difficulty (DifficultyFigures::recovery), at most 1.
  double newHealth = 0;
  // The shop while some good is unbought, else the tower.
  GameStage nextStage = GameStage::shop;

  // earned − the expense: what the day changed the savings by.
  Money change() const { return earned - kFamilyExpense; }
  // False when the savings cannot cover the expense: the play-through ends.
  bool canPay() const { return balance >= Money(); }

  // The accounts of a visit that ends in `run` for the play-through `content`.
  static DaySummary of(const field::GameState& run, const GameContent& content);
};

}  // namespace qm

/*
 * Settles a visit in one pass over the bag, then derives savings, health and the next stage from
 * the totals.
 */
#include "field/day_summary.h"

#include <algorithm>

#include "field/difficulty_figures.h"

namespace qm {

DaySummary DaySummary::of(const field::GameState& run, const GameContent& content) {
  DaySummary day;
  for (const auto& [slot, item] : run.items) {
    if (const BuildingItem* block = item.building()) {
      // Blocks 4, 7, 4 give a tally of two for 4 and one for 7.
      day.tally.set(block->blockIndex, day.tally.get(block->blockIndex, 0) + 1);
      day.blocks.push_back(block->blockIndex);
    } else {
      day.earned += item.normal()->price;
    }
  }
  day.balance = content.money + day.earned - kFamilyExpense;
  // Health 0.7 with a recovery of 0.6 stops at 1.
  day.newHealth = std::min(1.0, run.health + field::difficultyFigures(run.difficulty).recovery);
  const bool allBought = std::all_of(content.goods.begin(), content.goods.end(),
                                     [](const auto& entry) { return entry.second; });
  day.nextStage = allBought ? GameStage::tower : GameStage::shop;
  return day;
}

}  // namespace qm

#include "field/day_summary.h"

#include <algorithm>

namespace qm {

namespace {

double recovery(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::simple:
      return 0.6;
    case Difficulty::real:
      return 0.45;
    case Difficulty::tough:
      return 0.3;
  }
  return 0.45;
}

}  // namespace

DaySummary DaySummary::of(const field::GameState& run, const GameContent& content) {
  DaySummary day;
  for (const auto& [slot, item] : run.items) {
    if (const BuildingItem* block = item.building()) {
      day.tally.set(block->blockIndex, day.tally.get(block->blockIndex, 0) + 1);
      day.blocks.push_back(block->blockIndex);
    } else {
      day.earned += item.normal()->price;
    }
  }
  day.balance = content.money + day.earned - kFamilyExpense;
  day.newHealth = std::min(1.0, run.health + recovery(run.difficulty));
  const bool allBought = std::all_of(content.goods.begin(), content.goods.end(),
                                     [](const auto& entry) { return entry.second; });
  day.nextStage = allBought ? GameStage::tower : GameStage::shop;
  return day;
}

}  // namespace qm

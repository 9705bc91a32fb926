#include "title/save_summary.h"

#include <algorithm>

#include "tower/tower_state.h"

namespace qm {

const char* difficultyLabel(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::simple:
      return "Simple";
    case Difficulty::real:
      return "Real";
    case Difficulty::tough:
      return "Tough";
  }
  return "";
}

bool towerBuilt(const GameContent& record) {
  if (record.stage == GameStage::ending || record.stage == GameStage::wallet) return true;
  return !record.builtTower.empty() &&
         std::all_of(record.builtTower.begin(), record.builtTower.end(),
                     [](const auto& column) { return column.second >= kGoalHeight; });
}

SaveSummary SaveSummary::of(const GameContent& record) {
  return {.name = record.name.value_or("null"),
          .difficulty = difficultyLabel(record.difficulty.value_or(Difficulty::real)),
          .day = "Day " + std::to_string(record.day),
          .savings = record.money.text(),
          .finished = towerBuilt(record)};
}

}  // namespace qm

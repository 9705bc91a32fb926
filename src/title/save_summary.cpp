/*
 * Turns a saved record into the words a title screen shows, putting defaults in place of a missing
 * name or difficulty. SaveSummary::of() gathers them and takes its finished flag from
 * towerBuilt().
 */
#include "title/save_summary.h"

#include <algorithm>

#include "platform/core/catalogue.h"
#include "tower/tower_state.h"

namespace qm {

std::string difficultyLabel(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::simple:
      return trc("difficulty", "Simple");
    case Difficulty::real:
      return trc("difficulty", "Real");
    case Difficulty::tough:
      return trc("difficulty", "Tough");
  }
  return "";
}

bool towerBuilt(const GameContent& record) {
  if (record.stage == GameStage::ending || record.stage == GameStage::wallet) return true;
  // std::all_of is true for an empty range, so without this test a record with no columns would
  // count as a built tower.
  return !record.builtTower.empty() &&
         std::all_of(record.builtTower.begin(), record.builtTower.end(),
                     [](const auto& column) { return column.second >= kGoalHeight; });
}

SaveSummary SaveSummary::of(const GameContent& record) {
  return {.name = record.name.value_or("null"),
          .difficulty = difficultyLabel(record.difficulty.value_or(Difficulty::real)),
          .day = fmt(tr(kDay), {{"day", std::to_string(record.day)}}),
          .savings = record.money.text(),
          .finished = towerBuilt(record)};
}

}  // namespace qm

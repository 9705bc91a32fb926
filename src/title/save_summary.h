#pragma once

#include <string>

#include "platform/core/catalogue.h"
#include "state/enums.h"
#include "state/game_content.h"

namespace qm {

// "Simple", "Real", "Tough": a difficulty as the title screens name it.
std::string difficultyLabel(Difficulty difficulty);

// What a save slot's tile tells of the play-through it holds.
struct SaveSummary {
  // The day's words; {day} is its number.
  static constexpr const char* kDay = N_("Day {day}");

  std::string name;        // the player's name, "null" for a record without one
  std::string difficulty;  // "Real" for a record without one, as the field plays it
  std::string day;         // "Day 3"
  std::string savings;     // "$7.50"
  bool finished = false;   // the tower is built: the play-through has reached its ending

  static SaveSummary of(const GameContent& record);
};

// True when `record`'s tower is built: every column reaches the goal, or the play-through has
// gone on to its ending (saved as the victory leads there, before the tower's last rows reach
// the record).
bool towerBuilt(const GameContent& record);

}  // namespace qm

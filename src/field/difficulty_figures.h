#pragma once

#include "state/enums.h"

namespace qm::field {

// Everything that differs between the three difficulties, in one place: the hazard spawner and
// the day summary read their figures here, and the difficulty page shows them to the player.
// What a hazard does when it touches the worker, what trash sells for and what the family costs
// are the same on every difficulty.
struct DifficultyFigures {
  // How often each hazard comes, in seconds of game time.
  double zombiePeriod = 0;
  double ghostPeriod = 0;
  double mosquitoPeriod = 0;
  // The explosion period is drawn once per visit from [explosionMin, explosionMax).
  double explosionMin = 0;
  double explosionMax = 0;
  // A zombie is sent only while no more than this many are about, so one more than this can be.
  int zombieCap = 0;
  // The part of full health the worker gets back overnight.
  double recovery = 0;

  // The most zombies that can be about at once.
  int mostZombies() const { return zombieCap + 1; }
};

// The figures of `difficulty`.
const DifficultyFigures& difficultyFigures(Difficulty difficulty);

}  // namespace qm::field

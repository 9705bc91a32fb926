/*
 * Holds the balance table and looks up a row by the difficulty's index.
 */
#include "field/difficulty_figures.h"

#include <array>
#include <cassert>

namespace qm::field {

namespace {

// The rows must stand in the order of indexOf. If kDifficultyCount grows without a new row here,
// the last entry is filled with zeros and the assert below does not notice, since the array has
// grown too.
constexpr std::array<DifficultyFigures, kDifficultyCount> kFigures = {{
    // simple
    {.zombiePeriod = 5,
     .ghostPeriod = 2,
     .mosquitoPeriod = 6,
     .explosionMin = 2.5,
     .explosionMax = 5,
     .zombieCap = 10,
     .recovery = 0.6},
    // real
    {.zombiePeriod = 2,
     .ghostPeriod = 1,
     .mosquitoPeriod = 3,
     .explosionMin = 1.2,
     .explosionMax = 2.5,
     .zombieCap = 20,
     .recovery = 0.45},
    // tough
    {.zombiePeriod = 1,
     .ghostPeriod = 0.5,
     .mosquitoPeriod = 1.5,
     .explosionMin = 0.7,
     .explosionMax = 1.2,
     .zombieCap = 40,
     .recovery = 0.3},
}};

}  // namespace

const DifficultyFigures& difficultyFigures(Difficulty difficulty) {
  const auto index = static_cast<std::size_t>(indexOf(difficulty));
  assert(index < kFigures.size() && "difficultyFigures: a difficulty without figures");
  return kFigures[index];
}

}  // namespace qm::field

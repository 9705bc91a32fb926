#pragma once

#include <random>

namespace qm {

// The game's one default generator, seeded from std::random_device. Code that draws takes a
// generator by reference, so a test can hand in its own seeded one.
using Random = std::mt19937_64;
Random& defaultRandom();

}  // namespace qm

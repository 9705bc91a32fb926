#pragma once

#include <cassert>
#include <cstdint>

#include "platform/core/random.h"

namespace qm::field {

// The field's random draws. Each is one independent uniform draw from `random`.

// A double in [0, 1), never 1: the top 53 bits of one number, so placements stay strictly inside
// the playable area.
inline double uniformUnit(Random& random) {
  return static_cast<double>(random() >> 11) * 0x1.0p-53;
}

// An integer from 0 to n − 1.
inline int uniformBelow(Random& random, int n) {
  assert(n > 0 && "a draw needs at least one value to choose from");
  return static_cast<int>(uniformUnit(random) * n);
}

}  // namespace qm::field

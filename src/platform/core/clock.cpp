/*
 * Measures real time as whole microseconds since the clock was built, and moves manual time
 * forward by an amount or to a given moment.
 */
#include "platform/core/clock.h"

#include <cassert>

namespace qm {

Duration SystemClock::now() const {
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - origin_);
}

void ManualClock::advance(Duration by) {
  assert(by.count() >= 0 && "ManualClock cannot go backwards");
  now_ += by;
}

void ManualClock::setNow(Duration at) {
  assert(at >= now_ && "ManualClock cannot go backwards");
  now_ = at;
}

}  // namespace qm

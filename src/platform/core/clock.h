#pragma once

#include <chrono>

namespace qm {

// Time on the run loop is measured in microseconds from an arbitrary origin.
using Duration = std::chrono::microseconds;

// Where wall-clock delays read the time. Nothing in the game reads the system time directly,
// so tests can drive every timer and animation with a ManualClock.
class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic time since this clock's origin.
  virtual Duration now() const = 0;
};

// The real monotonic clock, starting at zero when constructed.
class SystemClock final : public Clock {
 public:
  Duration now() const override;

 private:
  std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

// A clock that only moves when told to. Time never goes backwards.
class ManualClock final : public Clock {
 public:
  Duration now() const override { return now_; }
  void advance(Duration by);
  void setNow(Duration at);

 private:
  Duration now_{0};
};

}  // namespace qm

#pragma once

#include <functional>

#include "platform/engine/component.h"

namespace qm::engine {

enum class Repeat { no, yes };
// What a timer that does not repeat does after its tick.
enum class AfterLastTick { stay, remove };

// A countdown on game time, fed by hand from an update. The first tick comes one full period
// after the start; a long frame may owe several ticks at once.
class GameTimer {
 public:
  GameTimer(double period, Repeat repeat);

  // Moves time on by `dt` seconds; returns how many ticks fell due.
  int advance(double dt);
  double period() const { return period_; }
  // True once a timer that does not repeat has ticked.
  bool finished() const { return finished_; }
  // Time since the last tick (or the start).
  double elapsed() const { return elapsed_; }
  void reset();

 private:
  double period_;
  Repeat repeat_;
  double elapsed_ = 0;
  bool finished_ = false;
};

struct TimerOptions {
  double period = 0;  // seconds of game time
  Repeat repeat = Repeat::no;
  std::function<void()> onTick{};
  AfterLastTick afterLastTick = AfterLastTick::stay;
};

// Calls `onTick` every `period` seconds of game time. It advances only in update(), so it stops
// while the game is paused and goes on where it was when the game resumes.
class TimerComponent : public Component {
 public:
  explicit TimerComponent(TimerOptions options);

  const GameTimer& timer() const { return timer_; }
  int ticks() const { return ticks_; }

  void update(double dt) override;

 private:
  GameTimer timer_;
  std::function<void()> onTick_;
  AfterLastTick afterLastTick_;
  int ticks_ = 0;
};

}  // namespace qm::engine

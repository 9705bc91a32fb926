/*
 * Turns frame time into ticks: each update feeds dt to the timer, runs the callback once per tick
 * owed, then may remove the component.
 */
#include "platform/engine/timer_component.h"

#include <cassert>

namespace qm::engine {

GameTimer::GameTimer(double period, Repeat repeat) : period_(period), repeat_(repeat) {
  assert(period > 0 && "a game timer needs a positive period");
}

int GameTimer::advance(double dt) {
  if (finished_) return 0;
  elapsed_ += dt;
  int due = 0;
  // With period 0.5 and elapsed_ at 0, a dt of 1.25 gives two ticks and carries 0.25 over.
  while (elapsed_ >= period_) {
    elapsed_ -= period_;
    ++due;
    if (repeat_ == Repeat::no) {
      finished_ = true;
      elapsed_ = 0;
      break;
    }
  }
  return due;
}

void GameTimer::reset() {
  elapsed_ = 0;
  finished_ = false;
}

TimerComponent::TimerComponent(TimerOptions options)
    : timer_(options.period, options.repeat),
      onTick_(std::move(options.onTick)),
      afterLastTick_(options.afterLastTick) {}

void TimerComponent::update(double dt) {
  // A callback that starts removal drops the ticks still owed.
  for (int due = timer_.advance(dt); due > 0 && !isRemoving(); --due) {
    ++ticks_;
    if (onTick_) onTick_();
  }
  if (timer_.finished() && afterLastTick_ == AfterLastTick::remove) removeFromParent();
}

}  // namespace qm::engine

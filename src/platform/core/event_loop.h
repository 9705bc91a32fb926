#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/core/clock.h"

namespace qm {

class EventLoop;

// A handle to a one-shot or periodic timer. The timer is cancelled when the handle is destroyed or
// reset, so a timer owned by a screen dies with the screen and never fires into freed memory.
class Timer {
 public:
  Timer() = default;
  Timer(Timer&&) noexcept = default;
  Timer& operator=(Timer&& other) noexcept;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer() { cancel(); }

  // Stops the timer; it will not fire again. Safe to call from inside its own callback.
  void cancel();
  // True while the timer may still fire.
  bool active() const;

 private:
  friend class EventLoop;
  struct Entry;
  explicit Timer(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
  std::shared_ptr<Entry> entry_;
};

// The UI thread's run loop: wall-clock timers and a queue of microtasks, both run on the thread
// that owns the loop. State-holder events run as microtasks, after the code that sent them
// returned.
//
// One loop is "current" per thread (the last one constructed there); state holders and screens
// find it through EventLoop::current().
class EventLoop {
 public:
  explicit EventLoop(Clock& clock);
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // The loop of this thread. Asserts that there is one.
  static EventLoop& current();
  static bool hasCurrent();

  Clock& clock() const { return clock_; }
  Duration now() const { return clock_.now(); }

  // Calls fn once, `delay` from now. Keep the handle: dropping it cancels the timer.
  [[nodiscard]] Timer startTimer(Duration delay, std::function<void()> fn);
  // Calls fn every `period` (the first call one period from now) until cancelled.
  [[nodiscard]] Timer startPeriodic(Duration period, std::function<void()> fn);

  // Queues a microtask. UI thread only.
  void post(std::function<void()> task);
  // Queues a microtask from any thread (store writer, HTTP worker) and wakes the loop.
  void postFromAnyThread(std::function<void()> task);
  // Called (on the posting thread) after each postFromAnyThread, so a sleeping shell can wake up.
  void setWakeup(std::function<void()> wakeup);

  // One turn of work: fires every timer that is due, then drains the microtask queue.
  void runDue();
  // Runs microtasks (including those posted from other threads) until the queue is empty.
  void drainMicrotasks();
  // True when microtasks are waiting (posted on this thread or from another one).
  bool hasQueuedTasks();
  // Time until the earliest timer is due (zero if overdue), or nothing if no timer is pending.
  std::optional<Duration> untilNextTimer() const;

  // For tests with a ManualClock: moves time forward by `by`, firing each timer at its own due
  // time in order and draining microtasks after each.
  void pump(ManualClock& clock, Duration by);
  // For tests that wait on another thread: blocks (real time) until a task arrives from another
  // thread or `timeout` passes, then drains. Returns false on timeout.
  bool waitForForeignTask(std::chrono::milliseconds timeout);

 private:
  Timer schedule(Duration delay, Duration period, std::function<void()> fn);
  bool fireNextDue();

  Clock& clock_;
  EventLoop* previous_ = nullptr;
  std::uint64_t nextSequence_ = 0;
  // Due time and insertion sequence: timers due at the same moment fire in the order started.
  std::map<std::pair<Duration, std::uint64_t>, std::shared_ptr<Timer::Entry>> timers_;
  std::deque<std::function<void()>> microtasks_;

  std::mutex foreignMutex_;
  std::condition_variable foreignArrived_;
  std::deque<std::function<void()>> foreignTasks_;
  std::function<void()> wakeup_;
};

}  // namespace qm

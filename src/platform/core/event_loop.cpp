/*
 * Runs timers and queued tasks on the thread that owns the loop. Timers sit in a map ordered by
 * due time; a turn drains the microtasks, then fires one due timer at a time with a drain after
 * each. Tasks from other threads enter a mutex-guarded queue and are moved to the loop's own queue
 * while draining. A handle and the map share one timer entry, so cancelling sets a flag that the
 * loop checks later.
 */
#include "platform/core/event_loop.h"

#include <cassert>

namespace qm {

struct Timer::Entry {
  std::function<void()> fn;
  Duration period{0};  // zero for a one-shot timer
  bool cancelled = false;
};

namespace {
thread_local EventLoop* currentLoop = nullptr;
}

Timer& Timer::operator=(Timer&& other) noexcept {
  if (this != &other) {
    // Dropping the old pointer alone would leave its entry in the loop's map, still able to fire.
    cancel();
    entry_ = std::move(other.entry_);
  }
  return *this;
}

void Timer::cancel() {
  if (entry_) {
    entry_->cancelled = true;
    entry_.reset();
  }
}

bool Timer::active() const {
  return entry_ && !entry_->cancelled;
}

EventLoop::EventLoop(Clock& clock) : clock_(clock), previous_(currentLoop) {
  currentLoop = this;
}

EventLoop::~EventLoop() {
  assert(currentLoop == this && "event loops must be destroyed in reverse order of creation");
  currentLoop = previous_;
}

EventLoop& EventLoop::current() {
  assert(currentLoop && "no EventLoop on this thread");
  return *currentLoop;
}

bool EventLoop::hasCurrent() {
  return currentLoop != nullptr;
}

Timer EventLoop::startTimer(Duration delay, std::function<void()> fn) {
  return schedule(delay, Duration{0}, std::move(fn));
}

Timer EventLoop::startPeriodic(Duration period, std::function<void()> fn) {
  assert(period.count() > 0 && "a periodic timer needs a positive period");
  return schedule(period, period, std::move(fn));
}

Timer EventLoop::schedule(Duration delay, Duration period, std::function<void()> fn) {
  auto entry = std::make_shared<Timer::Entry>();
  entry->fn = std::move(fn);
  entry->period = period;
  // A negative delay counts as zero. The sequence number keeps keys unique: two timers due at 5000
  // become (5000, 0) and (5000, 1), so neither insertion is refused.
  timers_.emplace(std::make_pair(now() + std::max(delay, Duration{0}), nextSequence_++), entry);
  return Timer(entry);
}

void EventLoop::post(std::function<void()> task) {
  microtasks_.push_back(std::move(task));
}

void EventLoop::postFromAnyThread(std::function<void()> task) {
  std::function<void()> wakeup;
  {
    std::lock_guard lock(foreignMutex_);
    foreignTasks_.push_back(std::move(task));
    // Copied under the lock but called after its release, so a wakeup that calls setWakeup does
    // not deadlock.
    wakeup = wakeup_;
  }
  foreignArrived_.notify_all();
  if (wakeup) wakeup();
}

void EventLoop::setWakeup(std::function<void()> wakeup) {
  std::lock_guard lock(foreignMutex_);
  wakeup_ = std::move(wakeup);
}

void EventLoop::drainMicrotasks() {
  for (;;) {
    {
      // Checked again on every pass, so a task arriving while another runs still joins this drain.
      // The lock ends before the task is called, because that task may post.
      std::lock_guard lock(foreignMutex_);
      while (!foreignTasks_.empty()) {
        microtasks_.push_back(std::move(foreignTasks_.front()));
        foreignTasks_.pop_front();
      }
    }
    if (microtasks_.empty()) return;
    auto task = std::move(microtasks_.front());
    microtasks_.pop_front();
    task();
  }
}

bool EventLoop::fireNextDue() {
  while (!timers_.empty()) {
    auto it = timers_.begin();
    if (it->second->cancelled) {
      timers_.erase(it);
      continue;
    }
    if (it->first.first > now()) return false;
    auto entry = it->second;
    Duration due = it->first.first;
    timers_.erase(it);
    // With period 100, a timer due at 100 but run at 250 is queued again for 200, so the same
    // runDue fires it once more. Queuing it before the callback lets the callback cancel it.
    if (entry->period.count() > 0) {
      // Periodic timers keep their cadence from the due time, not from when they ran.
      timers_.emplace(std::make_pair(due + entry->period, nextSequence_++), entry);
    } else {
      entry->cancelled = true;
    }
    auto fn = entry->fn;  // the callback may cancel or replace its own timer
    fn();
    return true;
  }
  return false;
}

void EventLoop::runDue() {
  drainMicrotasks();
  while (fireNextDue()) drainMicrotasks();
}

bool EventLoop::hasQueuedTasks() {
  if (!microtasks_.empty()) return true;
  std::lock_guard lock(foreignMutex_);
  return !foreignTasks_.empty();
}

std::optional<Duration> EventLoop::untilNextTimer() const {
  for (const auto& [key, entry] : timers_) {
    // Cancelled entries are skipped, not erased, as this method is const.
    if (entry->cancelled) continue;
    return std::max(key.first - now(), Duration{0});
  }
  return std::nullopt;
}

void EventLoop::pump(ManualClock& clock, Duration by) {
  assert(&clock == &clock_ && "pump needs the loop's own manual clock");
  const Duration target = clock.now() + by;
  runDue();
  for (;;) {
    auto next = untilNextTimer();
    // From 0 with `by` 50, a timer due at 30 stops the clock at 30 and fires there; one due at 60
    // waits.
    if (!next || clock.now() + *next > target) break;
    clock.advance(*next);
    runDue();
  }
  clock.setNow(target);
  runDue();
}

bool EventLoop::waitForForeignTask(std::chrono::milliseconds timeout) {
  {
    std::unique_lock lock(foreignMutex_);
    // The condition is tested before sleeping, so a task already queued returns at once.
    if (!foreignArrived_.wait_for(lock, timeout, [this] { return !foreignTasks_.empty(); })) {
      return false;
    }
  }
  // Runs outside the block above because draining locks the same mutex.
  drainMicrotasks();
  return true;
}

}  // namespace qm

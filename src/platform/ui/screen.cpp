#include "platform/ui/screen.h"

#include "platform/ui/host.h"
#include "platform/ui/widgets_internal.h"

namespace qm::ui {

Screen::~Screen() {
  if (host_) host_->screenGone(*this);
  // Timers and subscriptions are members: they are cancelled right after this.
}

void Screen::markNeedsBuild() {
  if (host_) host_->markNeedsBuild();
}

BuildContext& Screen::context() {
  assert(host_ && "Screen::context() before the screen was mounted (use it from initState on)");
  return context_;
}

EventLoop& Screen::loop() const {
  return host_ ? host_->loop() : EventLoop::current();
}

TimerId Screen::startTimer(Duration delay, std::function<void()> fn) {
  std::erase_if(timers_, [](const auto& entry) { return !entry.second.active(); });
  const TimerId id = nextTimerId_++;
  timers_.emplace(id, loop().startTimer(delay, std::move(fn)));
  return id;
}

TimerId Screen::startPeriodic(Duration period, std::function<void()> fn) {
  std::erase_if(timers_, [](const auto& entry) { return !entry.second.active(); });
  const TimerId id = nextTimerId_++;
  timers_.emplace(id, loop().startPeriodic(period, std::move(fn)));
  return id;
}

void Screen::cancelTimer(TimerId id) {
  // Only cancel here: the timer may be cancelling itself from inside its own callback, whose
  // function object must stay alive until it returns. The entry is swept at the next start.
  if (auto it = timers_.find(id); it != timers_.end()) it->second.cancel();
}

WidgetPtr screenSlot(Screen& screen) {
  return std::make_unique<ScreenSlotWidget>(screen);
}

}  // namespace qm::ui

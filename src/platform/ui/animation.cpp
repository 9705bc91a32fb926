#include "platform/ui/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/effects.h"
#include "platform/ui/screen.h"

namespace qm::ui {

TickSource::TickSource(Screen& owner) : owner_(owner) {
  owner_.tickSources_.push_back(this);
}

TickSource::~TickSource() {
  std::erase(owner_.tickSources_, this);
}

Clock& TickSource::clock() const {
  return owner_.loop().clock();
}

float applyCurve(Curve curve, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (curve) {
    case Curve::linear:
      return t;
    case Curve::easeIn:
      return t * t * t;
    case Curve::easeOut:
      return 1 - std::pow(1 - t, 3.f);
    case Curve::easeInOut:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
  }
  return t;
}

AnimationController::AnimationController(Screen& owner, Duration duration, Curve curve)
    : TickSource(owner), duration_(duration), curve_(curve) {
  assert(duration.count() > 0 && "AnimationController: the duration must be positive");
}

float AnimationController::progress() const {
  if (!running_) return stoppedProgress_;
  const float elapsed = float((clock().now() - startTime_).count()) / float(duration_.count());
  return std::clamp(startProgress_ + elapsed, 0.f, 1.f);
}

float AnimationController::value() const {
  return applyCurve(curve_, progress());
}

void AnimationController::forward() {
  startProgress_ = progress();
  startTime_ = clock().now();
  running_ = startProgress_ < 1;
  stoppedProgress_ = startProgress_;
  owner().markNeedsBuild();
}

void AnimationController::reset() {
  setProgress(0);
}

void AnimationController::stop() {
  stoppedProgress_ = progress();
  running_ = false;
}

void AnimationController::setProgress(float t) {
  running_ = false;
  stoppedProgress_ = std::clamp(t, 0.f, 1.f);
  owner().markNeedsBuild();
}

bool AnimationController::isAnimating() const {
  return running_ && progress() < 1;
}

AnimationStatus AnimationController::status() const {
  const float p = progress();
  if (p >= 1) return AnimationStatus::completed;
  if (running_) return AnimationStatus::forward;
  return p <= 0 ? AnimationStatus::dismissed : AnimationStatus::forward;
}

void AnimationController::onFrame(Duration) {
  if (!running_ || progress() < 1) return;
  stoppedProgress_ = 1;
  running_ = false;
  // The end is a value of its own: a screen last built before the end (one mounted in the frame
  // before, on a machine that stalled past the whole run) must be built again to show it.
  owner().markNeedsBuild();
  if (onCompleted_) onCompleted_();
}

FrameTicker::FrameTicker(Screen& owner, std::function<void(Duration)> onTick)
    : TickSource(owner), onTick_(std::move(onTick)) {}

void FrameTicker::start() {
  running_ = true;
  first_ = true;
  owner().markNeedsBuild();
}

void FrameTicker::stop() {
  running_ = false;
}

void FrameTicker::onFrame(Duration now) {
  if (!running_) return;
  // A window stalled for seconds (dragged, swapped out, stopped in a debugger) must not hand the
  // game one giant step: it would walk through walls and fire every spawner at once.
  const Duration dt = first_ ? Duration{0} : std::min(now - last_, kMaxFrameStep);
  first_ = false;
  last_ = now;
  if (onTick_) onTick_(dt);
}

WidgetPtr fadeIn(const AnimationController& controller, WidgetPtr child) {
  return opacity(controller.value(), std::move(child));
}

}  // namespace qm::ui

#pragma once

#include <functional>

#include "platform/core/clock.h"
#include "platform/ui/widget.h"

namespace qm::ui {

class Screen;

// Something owned by a screen that needs frames while it runs (animations, the field's ticker).
// Registers itself with its screen; dies with it.
class TickSource {
 public:
  explicit TickSource(Screen& owner);
  virtual ~TickSource();
  TickSource(const TickSource&) = delete;
  TickSource& operator=(const TickSource&) = delete;

  // True while the source wants a frame (and therefore a rebuild) as soon as possible.
  virtual bool wantsFrames() const = 0;
  // Called once per frame before the build, with the clock's time.
  virtual void onFrame(Duration /*now*/) {}

 protected:
  Screen& owner() const { return owner_; }
  Clock& clock() const;

 private:
  Screen& owner_;
};

enum class Curve { linear, easeIn, easeOut, easeInOut };
// The curve's value at t in [0, 1].
float applyCurve(Curve curve, float t);

enum class AnimationStatus { dismissed, forward, completed };

// Runs a value from 0 to 1 over a duration on the clock. Owned by a screen (a field of it);
// while it runs the screen is rebuilt every frame, so build() can simply read value().
class AnimationController final : public TickSource {
 public:
  AnimationController(Screen& owner, Duration duration, Curve curve = Curve::linear);

  // Runs from the current value up to 1 (the remaining part of the duration).
  void forward();
  // Jumps back to 0 and stops.
  void reset();
  // Stops where it is.
  void stop();
  // Jumps to `t` (0..1, before the curve) and stops.
  void setProgress(float t);
  // The curved value now, 0..1.
  float value() const;
  // The uncurved progress now, 0..1.
  float progress() const;
  bool isAnimating() const;
  AnimationStatus status() const;
  // Called once each time a forward run reaches 1 (from the frame that sees it finished).
  void setOnCompleted(std::function<void()> fn) { onCompleted_ = std::move(fn); }
  Duration duration() const { return duration_; }

  bool wantsFrames() const override { return running_; }
  void onFrame(Duration now) override;

 private:
  Duration duration_;
  Curve curve_;
  bool running_ = false;
  float startProgress_ = 0;
  Duration startTime_{0};
  float stoppedProgress_ = 0;
  std::function<void()> onCompleted_;
};

// The longest step a FrameTicker hands out, however long the window went without a frame.
inline constexpr Duration kMaxFrameStep = std::chrono::milliseconds(100);

// Calls back on every frame while started, with the time since the previous call, at most
// kMaxFrameStep (for the field's engine). The screen is rebuilt every frame while it runs.
class FrameTicker final : public TickSource {
 public:
  FrameTicker(Screen& owner, std::function<void(Duration dt)> onTick);
  void start();
  void stop();
  bool running() const { return running_; }
  bool wantsFrames() const override { return running_; }
  void onFrame(Duration now) override;

 private:
  std::function<void(Duration)> onTick_;
  bool running_ = false;
  bool first_ = true;
  Duration last_{0};
};

// The child at the opacity of the controller's current value (a fade-in while it runs forward).
WidgetPtr fadeIn(const AnimationController& controller, WidgetPtr child);

}  // namespace qm::ui

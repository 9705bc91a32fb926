#pragma once

#include <string>

#include "platform/core/clock.h"
#include "platform/ui/geometry.h"

namespace qm::ui {

class Canvas;

// Whether a frame came in a run of frames (something moves), or is the first wanted after a time
// with nothing to draw (a cursor's blink, a hover over a still screen).
enum class FrameRun { continued, afterStill };

// The frame-rate figure some players like to see in a corner: frames a second and the time a
// frame takes to draw ("60 FPS 2.1 MS"), the averages of the frames put up in the last half
// second of motion. A still screen puts up a frame only now and then: those are not counted as
// a rate (they would read "2 FPS"), and the figure keeps the last one of motion. Off unless
// switched on; off, it neither counts nor draws.
class FrameFigure {
 public:
  static constexpr Duration kPeriod{500000};

  bool shown() const { return shown_; }
  // Switching it on starts the count afresh.
  void setShown(bool shown);
  // A frame was put up at `at`, `drawing` after it was started; a frame `afterStill` starts the
  // count afresh.
  void framePresented(Duration at, Duration drawing, FrameRun run = FrameRun::continued);
  // What it shows now ("" until a half second of frames has been counted).
  const std::string& text() const { return text_; }
  // Draws the figure at the bottom left of `window` (logical pixels) in pixel-art digits on a
  // dark box.
  void paint(Canvas& canvas, Size window) const;

 private:
  bool shown_ = false;
  std::string text_;
  Duration periodStart_{0};
  Duration lastAt_{0};
  Duration drawing_{0};
  int frames_ = -1;  // -1: no frame seen yet
};

}  // namespace qm::ui

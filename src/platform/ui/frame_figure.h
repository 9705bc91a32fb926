#pragma once

#include <string>

#include "platform/core/clock.h"
#include "platform/ui/geometry.h"

namespace qm::ui {

class Canvas;

// The frame-rate figure some players like to see in a corner: frames a second and the time a
// frame takes to draw ("60 FPS 2.1 MS"), the averages of the frames put up in the last half
// second. Off unless switched on; off, it neither counts nor draws.
class FrameFigure {
 public:
  static constexpr Duration kPeriod{500000};

  bool shown() const { return shown_; }
  // Switching it on starts the count afresh.
  void setShown(bool shown);
  // A frame was put up at `at`, `drawing` after it was started.
  void framePresented(Duration at, Duration drawing);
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

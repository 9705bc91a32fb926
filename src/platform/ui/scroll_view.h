#pragma once

#include "platform/ui/widget.h"

namespace qm::ui {

// The scroll position of a scroll view, when its owner wants to read or set it.
class ScrollController {
 public:
  float offset() const { return offset_; }
  // Clamped to the content at the next layout.
  void jumpTo(float offset) { offset_ = offset; }
  float maxOffset() const { return maxOffset_; }

 private:
  friend class ScrollViewWidget;
  float offset_ = 0;
  float maxOffset_ = 0;
};

struct ScrollOptions {
  ScrollController* controller = nullptr;  // unset: the Host remembers the offset by position
  float wheelStep = 48;                    // pixels per wheel notch
};

// A vertical scroll view: the child is as tall as it likes and scrolls with the wheel and drags.
WidgetPtr scrollView(WidgetPtr child, ScrollOptions options = {});

}  // namespace qm::ui

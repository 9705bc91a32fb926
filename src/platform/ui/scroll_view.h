#pragma once

#include <functional>

#include "platform/ui/geometry.h"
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

// A vertical scroll view: the child is as tall as it likes and scrolls with the wheel and drags,
// and to bring the control the keyboard's focus moves to into sight.
WidgetPtr scrollView(WidgetPtr child, ScrollOptions options = {});

// The keyboard's focus kept in sight in a view that scrolls its own way: when the focus moves to
// a control inside `child`, `reveal` gets that control's rectangle and `child`'s (window
// coordinates) and scrolls the one into the other. Controls inside can be reached even while
// scrolled out of the window.
WidgetPtr focusInSight(std::function<void(const Rect& control, const Rect& view)> reveal,
                       WidgetPtr child);

// How far a view must scroll along one axis to bring [start, end) of a control, with a margin
// for the focus ring around it, inside [viewStart, viewEnd): negative back, positive on, 0 when
// it is in sight already. A control larger than the view shows its start.
float scrollToReveal(float start, float end, float viewStart, float viewEnd);

}  // namespace qm::ui

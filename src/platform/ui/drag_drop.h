#pragma once

#include <functional>

#include "platform/ui/widget.h"

namespace qm::ui {

// Where a drag is, in window coordinates.
struct DragDetails {
  int payload = 0;
  Point pointer{};         // the pointer
  Point feedbackOrigin{};  // the top-left corner of the picture under the pointer
};

struct DraggableOptions {
  int payload = 0;
  // The picture drawn under the pointer while dragging (built once when the drag starts). It
  // keeps the offset at which the source was grabbed.
  std::function<WidgetPtr()> feedback{};
  std::function<void()> onDragStarted{};
  // After the drop: whether a target accepted it.
  std::function<void(bool accepted)> onDragEnd{};
  // Return or Space while the keyboard's focus rests on the source: the keyboard's way to take
  // it up. Unset, the focus passes the source by.
  std::function<void()> onKeyboardPress{};
};
// A drag source carrying an int.
WidgetPtr draggable(DraggableOptions options, WidgetPtr child);

struct DragTargetOptions {
  // Whether a drag carrying `payload` may be dropped here (asked when it enters); unset: yes.
  std::function<bool(int payload)> onWillAccept{};
  // A drop that was accepted.
  std::function<void(const DragDetails&)> onAccept{};
  // Every pointer move over the target while dragging, with the target's box.
  std::function<void(const DragDetails&, const Rect& target)> onMove{};
  // The drag left the target without a drop.
  std::function<void(int payload)> onLeave{};
};
// A drop target in the child's box.
WidgetPtr dragTarget(DragTargetOptions options, WidgetPtr child);

}  // namespace qm::ui

#pragma once

// Internal to the toolkit: one drag of a drag source, from the press that started it to the drop.
// It carries the source's payload, moves the picture under the pointer (keeping the offset at
// which the source was grabbed) and tells drop targets when the drag enters, moves, leaves or
// drops.

#include <cstdint>
#include <functional>

#include "platform/ui/drag_drop.h"
#include "platform/ui/gesture_claim.h"
#include "platform/ui/widget.h"

namespace qm::ui {

class Canvas;

class DragSession {
 public:
  // `grabbedAt` is the press point; `feedback`, when the source has a picture, is already attached.
  DragSession(const GestureClaim& claim, Point grabbedAt, WidgetPtr feedback);

  // The pointer moved to `p`; `under` is what the layer that takes input claims there.
  void moveTo(Point p, const GestureClaim& under);
  // The pointer was released at `p`: drops on the target if it accepts. Call once, last.
  void drop(Point p);
  // The drag ends without a drop and without telling anyone (its screen went away). Callbacks
  // running when it is cancelled call nothing further.
  void cancel() { cancelled_ = true; }

  int payload() const { return source_.payload; }
  Point pointer() const { return pointer_; }
  // The drag picture, if any, at its place under the pointer.
  void layoutFeedback(Size window);
  void paintFeedback(Canvas& canvas) const;
  // The drag picture laid out and placed where the pointer has it now (null without one).
  const Widget* feedback() const { return feedback_.get(); }

 private:
  DraggableOptions source_;
  Point grab_;
  Point pointer_;
  WidgetPtr feedback_;
  bool hasTarget_ = false;
  std::uint64_t targetPath_ = 0;
  bool accepts_ = false;
  bool cancelled_ = false;
  DragTargetOptions target_;
};

}  // namespace qm::ui

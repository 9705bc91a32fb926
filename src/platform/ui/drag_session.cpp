/*
 * Runs one drag: each move places the picture and compares the target under the pointer with the
 * last one, calling leave, accept check and move callbacks in that order. The drop then uses the
 * target state left by the last move. Callbacks may cancel the session, so cancelled_ is checked
 * again between them.
 */
#include "platform/ui/drag_session.h"

#include "platform/ui/layout.h"
#include "platform/ui/paint.h"

namespace qm::ui {

DragSession::DragSession(const GestureClaim& claim, Point grabbedAt, WidgetPtr feedback)
    : source_(claim.dragSource),
      grab_(grabbedAt - claim.dragSourceRect.origin()),
      pointer_(grabbedAt),
      feedback_(std::move(feedback)) {}

void DragSession::moveTo(Point p, const GestureClaim& under) {
  pointer_ = p;
  // The picture goes with the pointer at once, so whoever looks at it between frames (the drop
  // targets told below, a test) sees it where it will be drawn.
  if (feedback_) feedback_->place(pointer_ - grab_);
  const int payload = source_.payload;
  const std::uint64_t path = under.dropClaimed ? under.dropPath : 0;
  if (!hasTarget_ || targetPath_ != path) {
    if (hasTarget_) {
      auto onLeave = target_.onLeave;
      // Cleared before the callback runs, so the old target already counts as left if the drag is
      // cancelled there.
      hasTarget_ = false;
      if (onLeave) onLeave(payload);
      if (cancelled_) return;
    }
    if (under.dropClaimed) {
      hasTarget_ = true;
      targetPath_ = path;
      // Options and the accept answer are kept until the path changes; only the target's box is
      // read afresh on each move.
      target_ = under.dropTarget;
      accepts_ = target_.onWillAccept ? target_.onWillAccept(payload) : true;
      if (cancelled_) return;
    }
  }
  if (hasTarget_ && accepts_ && target_.onMove) {
    auto onMove = target_.onMove;
    onMove(DragDetails{payload, p, p - grab_}, under.dropRect);
  }
}

// The target is not looked up again at p, so moveTo must have been called for the release point
// first.
void DragSession::drop(Point p) {
  if (cancelled_) return;
  const bool accepted = hasTarget_ && accepts_;
  auto onAccept = target_.onAccept;
  // If onAccept cancels the session, onDragEnd is not called.
  auto onDragEnd = source_.onDragEnd;
  if (accepted && onAccept) onAccept(DragDetails{source_.payload, p, p - grab_});
  if (onDragEnd && !cancelled_) onDragEnd(accepted);
}

void DragSession::layoutFeedback(Size window) {
  if (!feedback_) return;
  feedback_->layout(Constraints::loose(window));
  feedback_->place(pointer_ - grab_);
}

void DragSession::paintFeedback(Canvas& canvas) const {
  if (!feedback_) return;
  // The pointer may have moved since layout, so the picture is placed again before painting.
  feedback_->place(pointer_ - grab_);
  feedback_->paint(canvas);
}

}  // namespace qm::ui

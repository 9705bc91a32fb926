/*
 * Lets widgets offer themselves as drag source or drop target by writing into a GestureClaim. A
 * source fills in its options and box, a target its options, box and path id, and DragSession
 * works from those values. Neither widget follows the drag itself.
 */
#include "platform/ui/drag_drop.h"

#include "platform/ui/build_scope.h"
#include "platform/ui/gesture_claim.h"
#include "platform/ui/widgets_internal.h"

namespace qm::ui {

namespace {

class DraggableWidget final : public SingleChildWidget {
 public:
  DraggableWidget(DraggableOptions options, WidgetPtr child)
      : SingleChildWidget(std::move(child)), options_(std::move(options)) {}
  std::string_view typeName() const override { return "Draggable"; }
  HitTest hitBehavior() const override { return HitTest::opaque; }
  void attach(BuildScope& scope) override {
    if (options_.onKeyboardPress) scope.focusable(*this, options_.onKeyboardPress);
    scope.attachChildren(*this);
  }
  void claimGestures(GestureClaim& claim) const override {
    // The first widget to claim the pan keeps it; later ones leave the claim untouched.
    if (claim.panClaimed) return;
    claim.panClaimed = true;
    claim.isDragSource = true;
    claim.dragSource = options_;
    // DragSession subtracts this box's origin from the press point to get the grab offset.
    claim.dragSourceRect = rect();
  }

 private:
  DraggableOptions options_;
};

}  // namespace

void DragTargetWidget::claimGestures(GestureClaim& claim) const {
  // Drops have a flag of their own, so a source and a target can both claim at the same point.
  if (claim.dropClaimed) return;
  claim.dropClaimed = true;
  claim.dropTarget = options_;
  claim.dropRect = rect();
  // The path id is how DragSession tells whether the next move is still over the same target.
  claim.dropPath = pathId();
}

WidgetPtr draggable(DraggableOptions options, WidgetPtr child) {
  return std::make_unique<DraggableWidget>(std::move(options), std::move(child));
}

WidgetPtr dragTarget(DragTargetOptions options, WidgetPtr child) {
  return std::make_unique<DragTargetWidget>(std::move(options), std::move(child));
}

}  // namespace qm::ui

/*
 * Wraps a child in widgets that change how it takes input, not how it looks. Their work falls in
 * two phases: attach runs while the tree is built and registers focus, tap actions and barriers
 * with the build scope, and claimGestures later copies the detector's callbacks into the claim for
 * one press. The other wrappers touch only one side, either hit testing or the keyboard's focus.
 */
#include "platform/ui/gesture.h"

#include "platform/ui/build_scope.h"
#include "platform/ui/gesture_claim.h"
#include "platform/ui/widgets_internal.h"

namespace qm::ui {

namespace {

class GestureDetectorWidget final : public SingleChildWidget {
 public:
  GestureDetectorWidget(GestureOptions options, WidgetPtr child)
      : SingleChildWidget(std::move(child)), options_(std::move(options)) {}
  std::string_view typeName() const override { return "GestureDetector"; }
  HitTest hitBehavior() const override { return options_.behavior; }
  void attach(BuildScope& scope) override {
    // The barrier comes before this widget's own focus entry and its children, because it shuts
    // out what was built earlier; set later, it would shut them out too.
    if (options_.modal) scope.focusBarrier();
    if (options_.onTap && options_.focusable) scope.focusable(*this, options_.onTap);
    if (options_.onTap && options_.tapAction) scope.tapAction(*options_.tapAction, options_.onTap);
    scope.attachChildren(*this);
  }
  void claimGestures(GestureClaim& claim) const override {
    // An existing claim is left alone. Tap and drag are claimed apart, so a detector with only
    // onTap leaves the drag to another widget on the path.
    if (!claim.tapClaimed && options_.onTap) {
      claim.tapClaimed = true;
      claim.onTap = options_.onTap;
      claim.tapRect = rect();
      claim.tapPath = pathId();
    }
    // One pan callback is enough to take the whole drag; the others may then be copied empty.
    const bool pans = options_.onPanStart || options_.onPanUpdate || options_.onPanEnd;
    if (!claim.panClaimed && pans) {
      claim.panClaimed = true;
      claim.onPanStart = options_.onPanStart;
      claim.onPanUpdate = options_.onPanUpdate;
      claim.onPanEnd = options_.onPanEnd;
    }
  }

 protected:
  Size performLayout(const Constraints& c) override {
    // Without a child the detector fills the space it is offered, falling back to the minimum on
    // an unbounded axis.
    if (!child_) return c.biggest();
    return child_->layout(c);
  }

 private:
  GestureOptions options_;
};

class IgnorePointerWidget final : public SingleChildWidget {
 public:
  using SingleChildWidget::SingleChildWidget;
  std::string_view typeName() const override { return "IgnorePointer"; }
  void attach(BuildScope& scope) override { scope.attachChildrenUnfocusable(*this); }
  // Answers without asking the child or adding to the path, so nothing below is reached either.
  bool hitTest(Point, std::vector<const Widget*>&) const override { return false; }
};

class KeyboardModalWidget final : public SingleChildWidget {
 public:
  using SingleChildWidget::SingleChildWidget;
  std::string_view typeName() const override { return "KeyboardModal"; }
  void attach(BuildScope& scope) override {
    scope.focusBarrier();
    scope.attachChildren(*this);
  }
};

}  // namespace

WidgetPtr keyboardModal(WidgetPtr child) {
  return std::make_unique<KeyboardModalWidget>(std::move(child));
}

WidgetPtr gestureDetector(GestureOptions options, WidgetPtr child) {
  return std::make_unique<GestureDetectorWidget>(std::move(options), std::move(child));
}

WidgetPtr ignorePointer(WidgetPtr child) {
  return std::make_unique<IgnorePointerWidget>(std::move(child));
}

WidgetPtr keyboardListener(KeyOptions options, WidgetPtr child) {
  return std::make_unique<KeyboardListenerWidget>(std::move(options), std::move(child));
}

}  // namespace qm::ui

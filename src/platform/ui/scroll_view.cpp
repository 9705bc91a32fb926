/*
 * Scrolls a child vertically by placing it at a negative offset inside a clipped view. The offset
 * lives in a controller or in the build scope's memory, not in the widget, so it carries over when
 * a rebuild makes new widgets. Attaching must come first, as it supplies that memory and the
 * rebuild callback; layout then sets the limit that wheel, drag and focus changes are clamped to.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>

#include "platform/ui/build_scope.h"
#include "platform/ui/gesture_claim.h"
#include "platform/ui/paint.h"
#include "platform/ui/widgets_internal.h"

namespace qm::ui {

namespace {

// The focus ring stands this far outside its control.
constexpr float kRingMargin = 8;

class FocusInSightWidget final : public SingleChildWidget {
 public:
  FocusInSightWidget(std::function<void(const Rect&, const Rect&)> reveal, WidgetPtr child)
      : SingleChildWidget(std::move(child)), reveal_(std::move(reveal)) {}
  std::string_view typeName() const override { return "FocusInSight"; }
  void attach(BuildScope& scope) override { scope.attachChildrenInView(*this, reveal_); }

 private:
  std::function<void(const Rect&, const Rect&)> reveal_;
};

}  // namespace

// Returns how far to move the offset, positive towards the end. In a view from 0 to 100, a control
// at 90 to 120 ends at 128 with its margin and gives 28; one at 5 to 20 gives -3. One too tall to
// fit is aligned by its start.
float scrollToReveal(float start, float end, float viewStart, float viewEnd) {
  start -= kRingMargin;
  end += kRingMargin;
  if (start < viewStart || end - start > viewEnd - viewStart) return start - viewStart;
  if (end > viewEnd) return end - viewEnd;
  return 0;
}

void ScrollViewWidget::attach(BuildScope& scope) {
  rebuild_ = scope.rebuildCallback();
  memory_ = &scope.memory(*this);
  scope.attachChildrenInView(*this, [this](const Rect& control, const Rect& view) {
    float* slot = offsetSlot();
    if (!slot) return;
    const float by = scrollToReveal(control.y, control.bottom(), view.y, view.bottom());
    const float next = std::clamp(*slot + by, 0.f, maxOffset_);
    if (next == *slot) return;
    *slot = next;
    if (rebuild_) rebuild_();
  });
}

// Null without a controller until attach has run, hence the checks in the callers.
float* ScrollViewWidget::offsetSlot() const {
  if (options_.controller) return &options_.controller->offset_;
  return memory_;
}

Size ScrollViewWidget::performLayout(const Constraints& c) {
  // The child is as tall as it wants; the view takes all the room it is allowed.
  const Size childSize =
      child_ ? child_->layout(Constraints{c.minWidth, c.maxWidth, 0, kInfinity}) : Size{};
  const Size size =
      c.constrain({childSize.width, c.hasBoundedHeight() ? c.maxHeight : childSize.height});
  // A child 500 tall in a view of 200 can scroll 300; a stored offset of 350 left from taller
  // content is pulled back to 300.
  maxOffset_ = std::max(0.f, childSize.height - size.height);
  float offset = 0;
  if (float* slot = offsetSlot()) {
    *slot = std::clamp(*slot, 0.f, maxOffset_);
    offset = *slot;
  }
  if (options_.controller) options_.controller->maxOffset_ = maxOffset_;
  if (child_) setOffset(*child_, {0, -offset});
  return size;
}

void ScrollViewWidget::paint(Canvas& canvas) const {
  canvas.pushClip(rect());
  SingleChildWidget::paint(canvas);
  canvas.popClip();
}

bool ScrollViewWidget::hitTest(Point p, std::vector<const Widget*>& path) const {
  if (!rect().contains(p)) return false;
  hitTestChildren(p, path);
  // The view itself always takes the hit: drags in its gaps still scroll it.
  path.push_back(this);
  return true;
}

void ScrollViewWidget::claimGestures(GestureClaim& claim) const {
  float* slot = offsetSlot();
  if (!slot || !rebuild_) return;
  const float maxOffset = maxOffset_;
  // Captures values and not the widget, because a press keeps its claim while the rebuilds it
  // causes replace the widgets.
  auto scrollBy = [slot, rebuild = rebuild_, maxOffset](float dy) {
    const float next = std::clamp(*slot + dy, 0.f, maxOffset);
    if (next == *slot) return;
    *slot = next;
    rebuild();
  };
  // Widgets claim deepest first, so an inner scroll view keeps the wheel and the drag from an
  // outer one.
  if (!claim.onWheel) {
    const float step = options_.wheelStep;
    claim.onWheel = [scrollBy, step](float notches) { scrollBy(notches * step); };
  }
  if (!claim.panClaimed) {
    claim.panClaimed = true;
    // Negated so that the content follows the pointer: dragging down lowers the offset.
    claim.onPanUpdate = [scrollBy](const PanUpdate& u) { scrollBy(-u.delta.y); };
  }
}

WidgetPtr scrollView(WidgetPtr child, ScrollOptions options) {
  return std::make_unique<ScrollViewWidget>(std::move(child), options);
}

WidgetPtr focusInSight(std::function<void(const Rect& control, const Rect& view)> reveal,
                       WidgetPtr child) {
  return std::make_unique<FocusInSightWidget>(std::move(reveal), std::move(child));
}

}  // namespace qm::ui

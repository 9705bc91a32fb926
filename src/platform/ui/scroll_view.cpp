#include "platform/ui/scroll_view.h"

#include "platform/ui/gesture_claim.h"
#include "platform/ui/paint.h"
#include "platform/ui/widgets_internal.h"

namespace qm::ui {

void ScrollViewWidget::attach(BuildScope& scope) {
  rebuild_ = scope.rebuildCallback();
  memory_ = &scope.memory(*this);
  scope.attachChildren(*this);
}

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
  auto scrollBy = [slot, rebuild = rebuild_, maxOffset](float dy) {
    const float next = std::clamp(*slot + dy, 0.f, maxOffset);
    if (next == *slot) return;
    *slot = next;
    rebuild();
  };
  if (!claim.onWheel) {
    const float step = options_.wheelStep;
    claim.onWheel = [scrollBy, step](float notches) { scrollBy(notches * step); };
  }
  if (!claim.panClaimed) {
    claim.panClaimed = true;
    claim.onPanUpdate = [scrollBy](const PanUpdate& u) { scrollBy(-u.delta.y); };
  }
}

WidgetPtr scrollView(WidgetPtr child, ScrollOptions options) {
  return std::make_unique<ScrollViewWidget>(std::move(child), options);
}

}  // namespace qm::ui

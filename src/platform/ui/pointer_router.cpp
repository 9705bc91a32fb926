#include "platform/ui/pointer_router.h"

#include <cmath>

#include "platform/ui/keyboard_focus.h"

namespace qm::ui {

namespace {
constexpr float kTouchSlop = 6;  // pixels a press may wander and still be a tap
}  // namespace

PointerRouter::PointerRouter(KeyboardFocus& keyboard, Hooks hooks)
    : keyboard_(keyboard), hooks_(std::move(hooks)) {}

GestureClaim PointerRouter::claimAt(Point p) const {
  GestureClaim claim;
  const Widget* layer = hooks_.inputLayer();
  if (!layer) return claim;
  std::vector<const Widget*> path;
  layer->hitTest(p, path);
  for (const Widget* w : path) w->claimGestures(claim);
  return claim;
}

std::uint64_t PointerRouter::pressedPath() const {
  return press_.active && !press_.panning ? press_.claim.tapPath : 0;
}

void PointerRouter::down(Point p) {
  pointer_ = p;
  if (press_.active) return;  // one pointer at a time
  press_ = {};
  press_.active = true;
  press_.down = press_.lastPan = p;
  press_.claim = claimAt(p);
  if (press_.claim.focusClaimed) {
    if (auto state = press_.claim.focus.lock()) {
      if (press_.claim.placeCursor) press_.claim.placeCursor(p);
      keyboard_.focus(state);
    }
  } else if (keyboard_.focusedField()) {
    keyboard_.unfocus();
  }
  if (press_.claim.onPress) {
    auto fn = press_.claim.onPress;  // the handler may end this press
    fn(p);
  }
  hooks_.repaint();
}

void PointerRouter::startPan() {
  press_.panning = true;
  const GestureClaim& c = press_.claim;
  if (c.isDragSource) {
    WidgetPtr feedback = c.dragSource.feedback ? hooks_.makeFeedback(c.dragSource) : nullptr;
    drag_ = std::make_shared<DragSession>(c, press_.down, std::move(feedback));
    if (auto started = c.dragSource.onDragStarted) started();
    return;
  }
  if (c.onPanStart) c.onPanStart(press_.down);
}

void PointerRouter::move(Point p) {
  pointer_ = p;
  if (!press_.active) {
    // Hover looks: repaint when the button under the pointer changes.
    const std::uint64_t hover = claimAt(p).tapPath;
    if (hover != hoverPath_) {
      hoverPath_ = hover;
      hooks_.repaint();
    }
    return;
  }
  if (!press_.panning) {
    const Point d = p - press_.down;
    if (std::hypot(d.x, d.y) < kTouchSlop || !press_.claim.panClaimed) return;
    startPan();
    hooks_.repaint();
  }
  if (std::shared_ptr<DragSession> drag = drag_) {  // kept alive while its callbacks run
    drag->moveTo(p, claimAt(p));
    hooks_.repaint();
  } else if (press_.active && press_.claim.onPanUpdate) {
    const PanUpdate update{p, p - press_.lastPan};
    press_.lastPan = p;
    auto fn = press_.claim.onPanUpdate;  // the handler may end this press
    fn(update);
  }
}

void PointerRouter::up(Point p) {
  pointer_ = p;
  if (!press_.active) return;
  Press done = std::move(press_);
  press_ = {};
  hooks_.repaint();
  if (done.panning) {
    if (std::shared_ptr<DragSession> drag = std::move(drag_)) {
      drag->drop(p);
    } else if (done.claim.onPanEnd) {
      done.claim.onPanEnd();
    }
    return;
  }
  if (!done.claim.onTap) return;
  // Still a tap when released near where it started or over the same target (which may have
  // been rebuilt or be drawn scaled meanwhile).
  const Point moved = p - done.down;
  bool overTarget = std::hypot(moved.x, moved.y) < kTouchSlop;
  if (!overTarget) overTarget = done.claim.tapPath != 0 && claimAt(p).tapPath == done.claim.tapPath;
  if (overTarget) done.claim.onTap();
}

void PointerRouter::wheel(Point p, float dy) {
  GestureClaim claim = claimAt(p);
  if (claim.onWheel) claim.onWheel(dy);
}

void PointerRouter::left() {
  pointer_.reset();
  hooks_.repaint();
}

void PointerRouter::reset() {
  press_ = {};
  if (drag_) drag_->cancel();
  drag_.reset();
}

}  // namespace qm::ui

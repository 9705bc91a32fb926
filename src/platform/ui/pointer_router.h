#pragma once

// Internal to the toolkit: the part of the Host that turns one pointer into gestures.
//
// The gesture arena: when a press starts, the widgets under it (deepest first) claim the roles
// they want in a GestureClaim: the press itself, the tap, the drag (pan handlers, a scroll view or
// a drag source), the wheel and the keyboard focus. The press becomes a tap when it is released
// without wandering further than the touch slop, or a drag as soon as it does (if anything claimed
// the drag).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/drag_session.h"
#include "platform/ui/gesture_claim.h"
#include "platform/ui/widget.h"

namespace qm::ui {

class Canvas;
class KeyboardFocus;

class PointerRouter {
 public:
  struct Hooks {
    // The laid-out layer that takes input now (builds first if a build is due).
    std::function<const Widget*()> inputLayer;
    // Builds the picture of a drag that starts: attaches and lays it out.
    std::function<WidgetPtr(const DraggableOptions&)> makeFeedback;
    std::function<void()> repaint;
  };
  PointerRouter(KeyboardFocus& keyboard, Hooks hooks);

  void down(Point p);
  void move(Point p);
  void up(Point p);
  void wheel(Point p, float dy);
  // The pointer left the window (no hover look).
  void left();
  // Forgets the press and any drag without calling anyone (their screen went away).
  void reset();

  // For painting: where the pointer is, and the pressed tap target (0 when none).
  std::optional<Point> pointer() const { return pointer_; }
  std::uint64_t pressedPath() const;
  // The drag in progress, if any.
  DragSession* drag() const { return drag_.get(); }

 private:
  GestureClaim claimAt(Point p) const;
  void startPan();

  struct Press {
    bool active = false;
    bool panning = false;
    Point down;
    Point lastPan;
    GestureClaim claim;
  };

  KeyboardFocus& keyboard_;
  Hooks hooks_;
  Press press_;
  // Shared so that a drag callback that ends the drag does not free the session it runs in.
  std::shared_ptr<DragSession> drag_;
  std::optional<Point> pointer_;
  std::uint64_t hoverPath_ = 0;
};

}  // namespace qm::ui

#pragma once

// Internal to the toolkit: how widgets on a hit path claim the pointer roles of one press.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/drag_drop.h"
#include "platform/ui/geometry.h"
#include "platform/ui/gesture.h"
#include "platform/ui/text_field.h"

namespace qm::ui {

class ScrollViewWidget;

struct GestureClaim {
  // Tap: the deepest widget that wants taps.
  bool tapClaimed = false;
  std::function<void()> onTap{};
  Rect tapRect{};
  std::uint64_t tapPath = 0;

  // Press: the deepest widget that wants to know at once where a press began (a slider's thumb
  // jumps there before the press is known to be a tap or a drag).
  bool pressClaimed = false;
  std::function<void(Point)> onPress{};

  // Drag: the deepest widget that wants drags (pan handlers, a scroll view or a drag source).
  bool panClaimed = false;
  std::function<void(Point)> onPanStart{};
  std::function<void(const PanUpdate&)> onPanUpdate{};
  std::function<void()> onPanEnd{};
  bool isDragSource = false;
  DraggableOptions dragSource{};
  Rect dragSourceRect{};

  // Drop: the deepest drag target (asked while a drag moves, not when a press starts).
  bool dropClaimed = false;
  DragTargetOptions dropTarget{};
  Rect dropRect{};
  std::uint64_t dropPath = 0;

  // The wheel: the deepest scroll view (its setter of the offset, by delta).
  std::function<void(float dy)> onWheel{};

  // Focus: a tapped text field's controller (or none: the tap unfocuses).
  bool focusClaimed = false;
  std::weak_ptr<TextEditingController::State> focus{};
  std::function<void(Point)> placeCursor{};
};

}  // namespace qm::ui

#pragma once

#include "platform/engine/geometry.h"

namespace qm::engine {

struct DragEvent {
  Vec2 viewPoint{};   // the pointer on the game's view
  Vec2 localPoint{};  // the same point in the handler's own coordinates, as the handler is now
};

// A positional component that wants drags. A drag goes to the topmost such component whose box
// holds the point where it starts (the one drawn last), and all its events go to that component
// until it ends or is cancelled.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onDragStart(const DragEvent& /*event*/) {}
  virtual void onDragUpdate(const DragEvent& /*event*/) {}
  // The pointer was released (at the last point seen).
  virtual void onDragEnd(const DragEvent& /*event*/) {}
  // The drag was taken away (the window lost the pointer, a gesture won elsewhere).
  virtual void onDragCancel(const DragEvent& /*event*/) {}
};

}  // namespace qm::engine

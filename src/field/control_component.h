#pragma once

#include <optional>

#include "platform/engine/circle_component.h"
#include "platform/engine/drag_handler.h"
#include "platform/engine/position_component.h"

namespace qm::field {

// The drag control: it covers the whole view, above every other field component, so a drag that
// starts anywhere walks the worker. While a drag lasts it shows a joystick, a ring where the drag
// began and a knob under the pointer, both drawn in view coordinates on the camera's viewport
// layer so they stay exactly under the pointer while the camera moves.
//
// The direction sent is the unit vector from the drag's start to the pointer. The knob stays
// within 48 (× the ratio) of the start; a pointer farther than 196 from it hides the joystick
// until the drag ends, while the worker keeps walking.
class ControlComponent final : public engine::PositionComponent, public engine::DragHandler {
 public:
  ControlComponent();

  // The point of the view where the current drag began; none between drags.
  const std::optional<engine::Vec2>& dragStart() const { return dragStart_; }
  // The joystick's base and knob while they are shown.
  engine::CircleComponent* ring() const { return ring_.get(); }
  engine::CircleComponent* knob() const { return knob_.get(); }

  // Hides the joystick and stops the worker.
  void stop();

  void onLoad() override;
  void update(double dt) override;
  void onGameResize(engine::Vec2 size) override;
  void onRemove() override;
  void onDragStart(const engine::DragEvent& event) override;
  void onDragUpdate(const engine::DragEvent& event) override;
  void onDragEnd(const engine::DragEvent& event) override;
  void onDragCancel(const engine::DragEvent& event) override;

 private:
  void hideJoystick();

  std::optional<engine::Vec2> dragStart_;
  engine::ComponentHandle<engine::CircleComponent> ring_;
  engine::ComponentHandle<engine::CircleComponent> knob_;
};

}  // namespace qm::field

/*
 * Turns a drag into Move events for the game's bloc and draws the joystick that goes with it. A
 * drag's start records the origin and adds the ring and knob; each update sends a direction and
 * moves the knob; an end or a cancel sends a zero direction and forgets the origin.
 */
#include "field/control_component.h"

#include <memory>

#include "field/game_bloc_provider.h"
#include "field/quillmont_game.h"

namespace qm::field {

namespace {

using engine::Vec2;

constexpr int kControlPriority = 1000;
constexpr engine::Color kRingColor = engine::Color::argb(0x8AFFFFFF);
constexpr engine::Color kKnobColor = engine::Color::argb(0x99FFFFFF);

}  // namespace

ControlComponent::ControlComponent() = default;

void ControlComponent::onLoad() {
  gameBlocOf(*this);  // a control outside the field's provider is a programming error
  size = fieldGame(*this).viewSize();
  anchor = engine::Anchor::center();
  setPriority(kControlPriority);
}

void ControlComponent::update(double) {
  // Follows the camera on each update, so that the control keeps covering the view.
  position = fieldGame(*this).camPosition();
}

void ControlComponent::onGameResize(Vec2 newSize) {
  size = newSize;
}

void ControlComponent::onRemove() {
  hideJoystick();
}

void ControlComponent::onDragStart(const engine::DragEvent& event) {
  const Vec2 p0 = event.viewPoint;
  dragStart_ = p0;
  // Takes away a joystick still shown from an earlier drag before the handles are given new ones.
  hideJoystick();
  engine::Component& layer = fieldGame(*this).camera().viewport();
  const engine::PositionOptions atStart{.position = p0, .anchor = engine::Anchor::center()};
  const FieldScale& scale = fieldGame(*this).scale();
  ring_ = engine::ComponentHandle(
      layer.add(std::make_unique<engine::CircleComponent>(scale.v64().x, kRingColor, atStart)));
  knob_ = engine::ComponentHandle(
      layer.add(std::make_unique<engine::CircleComponent>(scale.v32().x, kKnobColor, atStart)));
}

void ControlComponent::onDragUpdate(const engine::DragEvent& event) {
  // Without an origin there is nothing to measure a direction from.
  if (!dragStart_) return;
  const Vec2 start = *dragStart_;
  Vec2 p = event.viewPoint;
  const double distance = (p - start).length();
  // Far from the start the joystick goes, but this update still sends its move, so the worker
  // keeps walking until the drag ends.
  const FieldScale& scale = fieldGame(*this).scale();
  // This empties knob_, so the last line then has nothing to move. Only a new drag start makes
  // another joystick.
  if (distance > scale.v196().x) stop();
  const double reach = scale.v48().x;
  // With a reach of 48 and the pointer 96 away, the offset is halved. The distance exceeds the
  // reach here, so the division is never by zero.
  if (distance > reach) p = start + (p - start) * (reach / distance);
  // Shortening the offset above leaves its direction alone, so the worker's heading still follows
  // the pointer.
  gameBlocOf(*this).add(game::Move{(p - start).normalized()});
  if (engine::CircleComponent* k = knob_.get()) k->position = p;
}

void ControlComponent::onDragEnd(const engine::DragEvent&) {
  stop();
  dragStart_.reset();
}

void ControlComponent::onDragCancel(const engine::DragEvent&) {
  stop();
  dragStart_.reset();
}

void ControlComponent::stop() {
  hideJoystick();
  gameBlocOf(*this).add(game::Move{Vec2{0, 0}});
}

void ControlComponent::hideJoystick() {
  if (engine::CircleComponent* r = ring_.get()) r->removeFromParent();
  if (engine::CircleComponent* k = knob_.get()) k->removeFromParent();
  // With the handles cleared, a repeated call does nothing.
  ring_.reset();
  knob_.reset();
}

}  // namespace qm::field

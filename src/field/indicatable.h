#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/position_component.h"

namespace qm::field {

// The identity of a thing an arrow can point to, unique for the life of the program.
using IndicatorKey = std::uint64_t;

// The contract of a thing an edge arrow can point to (the portal, the building blocks): where it
// is, whether it wants an arrow now, and the small picture its arrow carries.
class Indicatable {
 public:
  Indicatable();
  virtual ~Indicatable() = default;
  Indicatable(const Indicatable&) = delete;
  Indicatable& operator=(const Indicatable&) = delete;

  // The component pointed at, which is this thing itself; its position (its anchor point, in world
  // coordinates) is where the arrow aims.
  virtual engine::PositionComponent& indicated() = 0;
  // True when no arrow is wanted: the thing is on screen, or the player cannot see it by arrow.
  virtual bool isActive() const = 0;
  // A new picture for the inside of an arrow.
  virtual std::unique_ptr<engine::PositionComponent> indicatorSprite() const = 0;

  // Names the thing in the arrow manager; made at construction.
  const IndicatorKey globalKey;
};

// A hold on a thing an arrow can point to that knows when the thing has left the world: get()
// gives null once its component has been destroyed. The arrow manager and the arrows hold their
// targets this way, so a target may leave the world at any time.
class IndicatableHandle {
 public:
  IndicatableHandle() = default;
  // `target` must be the component it indicates (a block or the portal), so that the two go
  // together.
  explicit IndicatableHandle(Indicatable& target);

  // The target, or null once it has gone.
  Indicatable* get() const;
  // The target's key, which outlives it.
  IndicatorKey key() const { return key_; }

 private:
  engine::ComponentHandle<engine::PositionComponent> component_;
  IndicatorKey key_ = 0;
};

// True when the world point `at` lies in the view of the field world `inField` is mounted in,
// edges included.
bool isInView(const engine::Component& inField, engine::Vec2 at);

}  // namespace qm::field

/*
 * Ties hitboxes to their owners and turns them into world shapes for collision passes. Attaching
 * to a game registers the hitbox with its collision detection and detaching removes it. In
 * between, worldShape() works the shape out afresh from the current transforms, so a moved owner
 * needs no update call. A hitbox given no size or radius reads its owner's box on every call.
 */
#include "platform/engine/hitbox.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/circle_hitbox.h"
#include "platform/engine/game.h"
#include "platform/engine/rectangle_hitbox.h"

namespace qm::engine {

Hitbox::Hitbox(HitboxKind kind, const PositionOptions& options)
    : PositionComponent(options), kind_(kind) {}

PositionComponent& Hitbox::owner() const {
  auto* owner = dynamic_cast<PositionComponent*>(parent());
  assert(owner && "a hitbox belongs to a positional component: add it as that component's child");
  return *owner;
}

void Hitbox::attachToGame(Game& game) {
  owner();  // checks the parent now rather than in the middle of a collision pass
  game.collisions().add(*this);
}

void Hitbox::detachFromGame(Game& game) {
  game.collisions().remove(*this);
}

RectangleHitbox::RectangleHitbox(const RectangleHitboxOptions& o)
    : Hitbox(o.kind, {.position = o.position,
                      .size = o.size.value_or(Vec2{}),
                      .anchor = o.anchor,
                      .angle = o.angle}),
      fillsOwner_(!o.size) {}

HitShape RectangleHitbox::worldShape() const {
  // The hitbox's own position, anchor and angle play no part in this case.
  if (fillsOwner_) {
    const PositionComponent& o = owner();
    return OrientedBox::fromMap(o.worldTransform(), o.size);
  }
  return OrientedBox::fromMap(worldTransform(), size);
}

// The box is the square around the circle, centred on `center`: radius 5 gives a 10 × 10 box, and
// worldShape() takes half its width back as the radius.
CircleHitbox::CircleHitbox(const CircleHitboxOptions& o)
    : Hitbox(o.kind, {.position = o.center,
                      .size = Vec2{2, 2} * o.radius.value_or(0),
                      .anchor = Anchor::center()}),
      fillsOwner_(!o.radius) {}

HitShape CircleHitbox::worldShape() const {
  const PositionComponent& o = owner();
  if (fillsOwner_) {
    const Affine map = o.worldTransform();
    // The largest circle that fits the owner's box, at its centre: a 40 × 20 box gives radius 10
    // before scaling.
    return Circle{map.apply(o.size / 2), std::min(o.size.x, o.size.y) / 2 * map.scaleX()};
  }
  const Affine map = worldTransform();
  return Circle{map.apply(size / 2), size.x / 2 * map.scaleX()};
}

}  // namespace qm::engine

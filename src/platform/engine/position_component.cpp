/*
 * Builds a component's transform from its public fields and chains it up the tree. Both
 * localTransform() and renderTree() start from transformParts(), so drawing and coordinate queries
 * agree. World transforms recurse through the positional ancestors on each call and nothing is
 * cached, so a changed field counts at once.
 */
#include "platform/engine/position_component.h"

#include "platform/engine/render_target.h"

namespace qm::engine {

PositionComponent::PositionComponent(const PositionOptions& o)
    : position(o.position), size(o.size), anchor(o.anchor), angle(o.angle), flip(o.flip) {
  setPriority(o.priority);
}

PositionComponent::Parts PositionComponent::transformParts() const {
  // Local point p: mirrored (x ↦ width − x) if flipped, moved so the anchor is the origin, turned,
  // then moved to `position`. Folded into translate + turn(angle)·(scale ⊙ p).
  const Vec2 anchorPoint = anchor.of(size);
  const bool flipped = isFlippedHorizontally();
  // With width 10 and anchor x 3, flipped, the offset is 7 and the scale −1: local 0 lands at 7
  // and local 10 at −3, the same span as unflipped.
  const Vec2 offset{flipped ? size.x - anchorPoint.x : -anchorPoint.x, -anchorPoint.y};
  return {position + offset.rotated(angle), {flipped ? -1.0 : 1.0, 1.0}};
}

Affine PositionComponent::localTransform() const {
  const Parts p = transformParts();
  return Affine::make(p.translate, p.scale, angle);
}

Affine PositionComponent::worldTransform() const {
  return parentWorldTransform(*this) * localTransform();
}

Vec2 PositionComponent::absolutePosition() const {
  // `position` is already in the parent's coordinates, so this component's own transform must stay
  // out.
  return parentWorldTransform(*this).apply(position);
}

bool PositionComponent::containsLocalPoint(Vec2 p) const {
  return p.x >= 0 && p.y >= 0 && p.x <= size.x && p.y <= size.y;
}

void PositionComponent::renderTree(RenderTarget& target) {
  if (isRemoving()) return;
  const Parts p = transformParts();
  target.pushTransform(p.translate, p.scale, angle);
  Component::renderTree(target);
  target.popTransform();
}

Affine parentWorldTransform(const Component& component) {
  for (const Component* c = component.parent(); c; c = c->parent()) {
    if (auto* positioned = dynamic_cast<const PositionComponent*>(c)) {
      // This transform already includes everything further up, so the walk ends here.
      return positioned->worldTransform();
    }
  }
  return {};
}

}  // namespace qm::engine

#pragma once

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace qm::engine {

// Where a positional component starts out; every field may be changed later.
struct PositionOptions {
  Vec2 position{};
  Vec2 size{};
  Anchor anchor = Anchor::topLeft();
  double angle = 0;
  Flip flip = Flip::none;
  int priority = 0;
};

// A component with a box in its parent's coordinates.
//
// The box has `size`; its `anchor` point sits at `position` in the parent's coordinates, and the
// box turns by `angle` (radians, clockwise on screen) about that point. A horizontal flip mirrors
// the box's contents about its vertical centre line, so the box itself stays where it is.
// Children are placed in the component's own coordinates: (0, 0) is the box's top-left corner
// before turning and mirroring. Plain components between two positional ones add no transform.
class PositionComponent : public Component {
 public:
  explicit PositionComponent(const PositionOptions& options = {});

  Vec2 position{};
  Vec2 size{};
  Anchor anchor = Anchor::topLeft();
  double angle = 0;
  Flip flip = Flip::none;

  bool isFlippedHorizontally() const { return flip == Flip::horizontal; }
  // Mirrors the contents left to right, or back.
  void flipHorizontally() { flip = flip ^ Flip::horizontal; }

  // From this component's coordinates to its parent's.
  Affine localTransform() const;
  // From this component's coordinates to world coordinates: the coordinates of the tree's root,
  // or of the world or viewport the component lives in.
  Affine worldTransform() const;

  Vec2 toParent(Vec2 local) const { return localTransform().apply(local); }
  Vec2 toWorld(Vec2 local) const { return worldTransform().apply(local); }
  Vec2 fromWorld(Vec2 world) const { return worldTransform().inverse().apply(world); }
  // Where `position` (the anchor point) lies in world coordinates.
  Vec2 absolutePosition() const;
  // Where the box's centre lies in world coordinates.
  Vec2 absoluteCenter() const { return toWorld(size / 2); }
  // The turn of the box in world coordinates, in (-π, π].
  double absoluteAngle() const { return worldTransform().angle(); }

  // True when a point in this component's coordinates lies in its box, edges included.
  bool containsLocalPoint(Vec2 local) const;
  // True when a point in world coordinates lies in the box, edges included.
  bool containsPoint(Vec2 world) const { return containsLocalPoint(fromWorld(world)); }

 protected:
  void renderTree(RenderTarget& target) override;

 private:
  // The transform as the render target takes it.
  struct Parts {
    Vec2 translate;
    Vec2 scale;
  };
  Parts transformParts() const;
};

// The nearest positional ancestor's transform to world coordinates (identity when there is none).
Affine parentWorldTransform(const Component& component);

}  // namespace qm::engine

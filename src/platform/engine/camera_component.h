#pragma once

#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace qm::engine {

class PositionComponent;
class World;

// Looks at the world: the view shows the world point position() at its centre, at scale `zoom`.
// Its children (the viewport layer) are drawn over the world in view coordinates, for things that
// stay put on the screen.
//
// The camera can follow a component (its absolutePosition()) and can be held within limits,
// either on the point it centres on or on the world area the view may show. When the allowed
// range on an axis is empty (the view is larger than the area), the camera centres on it.
class CameraComponent final : public Component {
 public:
  explicit CameraComponent(World& world);

  // The world point at the centre of the view, within the limits.
  Vec2 position() const;
  // Looks at `worldPoint` (within the limits) and stops following.
  void moveTo(Vec2 worldPoint);
  // Centres on `target`, wherever it is, until told otherwise or until the target is gone (then it
  // stays where the target was last seen at an update).
  void follow(PositionComponent& target);
  void stopFollowing() { target_.reset(); }
  PositionComponent* target() const { return target_.get(); }

  // Keeps the centre point inside `limits`.
  void setCenterLimits(const Rect& limits);
  // Keeps the view inside `area`: the centre stays half a view away from its edges.
  void setViewLimits(const Rect& area);
  void clearLimits();

  double zoom = 1;

  // The view's size in pixels: the game's size.
  Vec2 viewportSize() const { return viewportSize_; }
  // The part of the world the view shows.
  Rect visibleWorldRect() const;
  Vec2 viewToWorld(Vec2 viewPoint) const;
  Vec2 worldToView(Vec2 worldPoint) const;
  // From world to view coordinates.
  Affine viewTransform() const;

  // Components drawn in view coordinates above the world.
  Component& viewport() { return *viewport_; }
  World& world() const { return world_; }

  void update(double dt) override;
  void render(RenderTarget& target) override;

 private:
  friend class Game;

  World& world_;
  Component* viewport_ = nullptr;
  ComponentHandle<PositionComponent> target_;
  Vec2 position_{};
  Vec2 viewportSize_{};
  std::optional<Rect> centerLimits_;
  std::optional<Rect> viewLimits_;
};

}  // namespace qm::engine

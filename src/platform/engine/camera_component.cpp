#include "platform/engine/camera_component.h"

#include <algorithm>

#include "platform/engine/position_component.h"
#include "platform/engine/render_target.h"
#include "platform/engine/world.h"

namespace qm::engine {

namespace {

// std::clamp needs lo <= hi; an empty range centres instead.
double clampOrCenter(double v, double lo, double hi) {
  return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) / 2;
}

}  // namespace

CameraComponent::CameraComponent(World& world) : world_(world) {
  viewport_ = &add(std::make_unique<Component>());
}

Vec2 CameraComponent::position() const {
  // A followed target is looked at where it is now, not where the last update found it: the
  // camera is right from the moment it follows, even in a game that has not run a frame (paused
  // behind a dialog, say) when something asks what the view shows.
  Vec2 p = position_;
  if (const PositionComponent* t = target_.get(); t && !t->isLeaving()) {
    p = t->absolutePosition();
  }
  if (centerLimits_) {
    p.x = clampOrCenter(p.x, centerLimits_->left(), centerLimits_->right());
    p.y = clampOrCenter(p.y, centerLimits_->top(), centerLimits_->bottom());
  }
  if (viewLimits_) {
    const Vec2 half = viewportSize_ / (2 * zoom);
    p.x = clampOrCenter(p.x, viewLimits_->left() + half.x, viewLimits_->right() - half.x);
    p.y = clampOrCenter(p.y, viewLimits_->top() + half.y, viewLimits_->bottom() - half.y);
  }
  return p;
}

void CameraComponent::moveTo(Vec2 worldPoint) {
  target_.reset();
  position_ = worldPoint;
}

void CameraComponent::follow(PositionComponent& target) {
  target_ = ComponentHandle(target);
}

void CameraComponent::setCenterLimits(const Rect& limits) {
  centerLimits_ = limits;
  viewLimits_.reset();
}

void CameraComponent::setViewLimits(const Rect& area) {
  viewLimits_ = area;
  centerLimits_.reset();
}

void CameraComponent::clearLimits() {
  centerLimits_.reset();
  viewLimits_.reset();
}

Rect CameraComponent::visibleWorldRect() const {
  return Rect::fromCenter(position(), viewportSize_ / zoom);
}

Affine CameraComponent::viewTransform() const {
  return Affine::make(viewportSize_ / 2 - position() * zoom, {zoom, zoom}, 0);
}

Vec2 CameraComponent::viewToWorld(Vec2 viewPoint) const {
  return position() + (viewPoint - viewportSize_ / 2) / zoom;
}

Vec2 CameraComponent::worldToView(Vec2 worldPoint) const {
  return (worldPoint - position()) * zoom + viewportSize_ / 2;
}

void CameraComponent::update(double) {
  if (const PositionComponent* t = target_.get(); t && !t->isLeaving()) {
    position_ = t->absolutePosition();
  }
}

void CameraComponent::render(RenderTarget& target) {
  target.pushTransform(viewportSize_ / 2 - position() * zoom, {zoom, zoom}, 0);
  world_.renderThroughCamera(target);
  target.popTransform();
}

}  // namespace qm::engine

#pragma once

#include "platform/engine/position_component.h"

namespace qm::hazards {

// A group of two or three mosquitoes flying straight across the view at a constant speed, turned
// so that its corner leads and the mosquitoes trail behind. It buzzes once as it comes, and
// leaves when a check every 20 updates (a third of a second: the world updates in steps of
// 1/60 s of game time) finds it more than 2/3 of the view from the camera position on either
// axis.
class MosquitoGroupComponent final : public engine::PositionComponent {
 public:
  // The group's box, which the mosquitoes are placed in (not scaled).
  static constexpr double kSide = 1000;
  // The mosquitoes are spread over this square at the group's corner (before the ratio).
  static constexpr double kSpread = 350;

  // `velocity` in pixels per second before the screen ratio.
  MosquitoGroupComponent(engine::Vec2 startPosition, engine::Vec2 velocity);

  const engine::Vec2 startPosition;
  const engine::Vec2 velocity;

  // The turn that points the group's up along `velocity` (vx, vy): arctan(vx / −vy), plus π when
  // heading down; 0 when heading straight up or down, or straight sideways.
  static double headingAngle(engine::Vec2 velocity);

  void onLoad() override;
  void update(double dt) override;

 private:
  // The visit's scale ratio, taken while loading.
  double ratio_ = 1;
  // Updates since the last off-screen test.
  int checkCounter_ = 0;
};

}  // namespace qm::hazards

#pragma once

#include "field/indicatable.h"
#include "platform/engine/sprite_component.h"

namespace qm::field {

// The picture of an arrow: "arrow.png", one 64 × 64 frame pointing up.
inline constexpr const char* kArrowPicture = "arrow.png";

// Where an arrow stands and how it is turned.
struct ArrowPlacement {
  engine::Vec2 position{};  // world coordinates
  double angle = 0;         // clockwise from up, in (0, 2π]
};

// An arrow at the edge of the view pointing to a thing off screen (Indicatable), with the thing's
// small picture inside. It sits 32 pixels inside the edge the direction crosses, on the line from
// the view's centre to the target, and follows the camera every frame.
//
// A target that leaves the world while its arrow exists (a picked block) is aimed at where it was
// last seen, until the arrow goes with the world.
class IndicatorComponent final : public engine::SpriteComponent {
 public:
  explicit IndicatorComponent(Indicatable& target);

  // The thing pointed to, or null once it has left the world.
  Indicatable* target() const { return target_.get(); }
  // The angle between up and the view's top-right corner: atan(W / H) for a view of W × H.
  double diagonalAngle() const { return diagonalAngle_; }
  // The view size.
  engine::Vec2 gameSize() const { return gameSize_; }

  // The arrow for a target at `target` seen from the view centre `camPosition` in a view of
  // `gameSize` whose diagonal angle is `diagonalAngle`. The target must not lie on the centre.
  static ArrowPlacement placement(engine::Vec2 target, engine::Vec2 camPosition,
                                  engine::Vec2 gameSize, double diagonalAngle);

  // The same for a view whose top `coveredTop` pixels the screen's overlays cover: an arrow of
  // `arrowSide` is placed in the rest of the view as it would be in a whole one, so that no part
  // of it reaches into the band.
  static ArrowPlacement placementBelow(engine::Vec2 target, engine::Vec2 camPosition,
                                       engine::Vec2 gameSize, double coveredTop, double arrowSide);

  void onLoad() override;
  void onGameResize(engine::Vec2 size) override;
  void update(double dt) override;

 private:
  IndicatableHandle target_;
  engine::Vec2 lastSeen_{};
  double diagonalAngle_ = 0;
  engine::Vec2 gameSize_{};
};

}  // namespace qm::field

#include "field/indicator_component.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "field/field_pictures.h"
#include "field/quillmont_game.h"

namespace qm::field {

namespace {

using engine::Vec2;
using std::numbers::pi;

constexpr double kArrowFrameSide = 64;
// How far inside the view's edge the arrow's centre stays.
constexpr double kEdgeInset = 32;

}  // namespace

IndicatorComponent::IndicatorComponent(Indicatable& target) : target_(target) {}

void IndicatorComponent::onLoad() {
  sprite = engine::Sprite{fieldImage(kArrowPicture), {0, 0, kArrowFrameSide, kArrowFrameSide}};
  size = fieldGame(*this).scale().v128();
  anchor = engine::Anchor::center();
  // The target may have been picked in the frame that made the arrow.
  if (Indicatable* target = target_.get()) {
    add(target->indicatorSprite());
    lastSeen_ = target->indicated().absolutePosition();
  }
}

void IndicatorComponent::onGameResize(Vec2 newSize) {
  // Also called on mounting, with the view size then.
  gameSize_ = newSize;
  diagonalAngle_ = std::atan(newSize.x / newSize.y);
}

ArrowPlacement IndicatorComponent::placement(Vec2 target, Vec2 camPosition, Vec2 gameSize,
                                             double diagonalAngle) {
  const Vec2 d = target - camPosition;
  // The clockwise angle from up, brought into (0, 2π]. On each side of the vertical this is the
  // arctangent of the sideways over the upward distance, placed in its quarter; atan2 also gives
  // a target level with the centre on the left its 3π/2, where the quotient has no value.
  double c = std::atan2(d.x, -d.y);
  if (c > 2 * pi) c -= 2 * pi;
  if (c <= 0) c += 2 * pi;

  const double theta = diagonalAngle;
  const double halfW = gameSize.x / 2 - kEdgeInset;
  const double halfH = gameSize.y / 2 - kEdgeInset;
  Vec2 offset;
  if (c <= theta || c >= 2 * pi - theta) {
    offset = {halfH * std::tan(c), -halfH};  // top edge
  } else if (c <= pi - theta) {
    offset = {halfW, -halfW / std::tan(c)};  // right edge
  } else if (c <= pi + theta) {
    offset = {-halfH * std::tan(c), halfH};  // bottom edge
  } else {
    offset = {-halfW, halfW / std::tan(c)};  // left edge
  }
  return {camPosition + offset, c};
}

ArrowPlacement IndicatorComponent::placementBelow(Vec2 target, Vec2 camPosition, Vec2 gameSize,
                                                  double coveredTop, double arrowSide) {
  if (coveredTop <= 0)
    return placement(target, camPosition, gameSize, std::atan(gameSize.x / gameSize.y));
  // An arrow's centre keeps kEdgeInset from an edge, which leaves a large arrow sticking out by
  // the rest of its half: the band grows by that much.
  const double band = coveredTop + std::max(0.0, arrowSide / 2 - kEdgeInset);
  const Vec2 free{gameSize.x, std::max(2 * kEdgeInset + 1, gameSize.y - band)};
  const Vec2 centre = camPosition + Vec2{0, (gameSize.y - free.y) / 2};
  ArrowPlacement at = placement(target, centre, free, std::atan(free.x / free.y));
  // Near a top corner an arrow on a side edge stands higher than one on the top edge: it slides
  // down the edge out of the band.
  const double highest = camPosition.y - gameSize.y / 2 + coveredTop + arrowSide / 2;
  at.position.y = std::max(at.position.y, highest);
  return at;
}

void IndicatorComponent::update(double) {
  if (Indicatable* target = target_.get()) lastSeen_ = target->indicated().absolutePosition();
  const QuillmontGame& game = fieldGame(*this);
  const Vec2 centre = game.camPosition();
  // A target right on the centre has no direction: the arrow stays as it was.
  if (lastSeen_ == centre) return;
  const ArrowPlacement at =
      game.coveredTop() > 0
          ? placementBelow(lastSeen_, centre, gameSize_, game.coveredTop(), size.y)
          : placement(lastSeen_, centre, gameSize_, diagonalAngle_);
  position = at.position;
  angle = at.angle;
}

}  // namespace qm::field

#pragma once

#include <numbers>
#include <vector>

#include "platform/engine/geometry.h"

namespace qm::engine {

// A 2D affine map p ↦ (a·x + c·y + tx, b·x + d·y + ty). The engine only builds maps from
// translations, turns, uniform scales and left-right mirrors, so the two columns stay
// perpendicular and equally long.
struct Affine {
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double tx = 0;
  double ty = 0;

  // p ↦ translate + turn(angle)·(scale ⊙ p): scale first, then turn about the origin, then move.
  static Affine make(Vec2 translate, Vec2 scale, double angle);

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The linear part only (for directions and sizes).
  Vec2 applyToVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // This map after `inner`: (this * inner)(p) = this(inner(p)).
  Affine operator*(const Affine& inner) const;
  // Asserts that the map can be inverted.
  Affine inverse() const;

  // Length of the image of a unit step along x (the scale, for the maps the engine builds).
  double scaleX() const;
  double scaleY() const;
  bool mirrors() const { return a * d - b * c < 0; }
  // The turn of the map, read from the image of the y axis, which mirrors leave alone.
  double angle() const;
};

// Where an axis-aligned rectangle drawn under a map lands: a rectangle of `size` centred on
// `center`, turned by `angle` about its centre and mirrored if `flip` says so. This is the form
// a renderer copying a picture with a turn and a mirror wants.
struct Placement {
  Vec2 center;
  Vec2 size;
  double angle = 0;  // in (-π, π]
  Flip flip = Flip::none;

  // The rectangle before its turn.
  Rect rect() const { return Rect::fromCenter(center, size); }
};

// Resolves a rectangle given in the map's source coordinates, itself mirrored by `flip` there.
Placement place(const Affine& map, const Rect& rect, Flip flip = Flip::none);

// `angle` brought into (-π, π].
double normalizeAngle(double angle);

// The pushes and pops of a RenderTarget folded into one map, for targets that draw by resolving
// each shape to the target's own coordinates (the recording target, the canvas adapter).
class TransformStack {
 public:
  // As RenderTarget::pushTransform.
  void push(Vec2 translate, Vec2 scale, double angle);
  // Asserts that there is a push to undo.
  void pop();
  // From the current coordinates to the target's.
  const Affine& current() const { return current_; }
  int depth() const { return static_cast<int>(saved_.size()); }

 private:
  std::vector<Affine> saved_;
  Affine current_;
};

}  // namespace qm::engine

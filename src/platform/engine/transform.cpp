/*
 * Builds, composes and inverts 2D affine maps; the stack folds nested pushes into one map, which
 * place() can split into centre, size, angle and flip for drawing.
 */
#include "platform/engine/transform.h"

#include <cassert>
#include <cmath>

namespace qm::engine {

Affine Affine::make(Vec2 translate, Vec2 scale, double angle) {
  const double cs = std::cos(angle), sn = std::sin(angle);
  return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translate.x, translate.y};
}

Affine Affine::operator*(const Affine& in) const {
  return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
          b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
}

Affine Affine::inverse() const {
  const double det = a * d - b * c;
  assert(det != 0 && "a transform that squashes everything flat cannot be inverted");
  const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // Undoing the map takes the move off first, so the old translation goes through the inverted
  // linear part, negated.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

double Affine::scaleX() const {
  return std::hypot(a, b);
}
double Affine::scaleY() const {
  return std::hypot(c, d);
}

double Affine::angle() const {
  return normalizeAngle(std::atan2(-c, d));
}

Placement place(const Affine& map, const Rect& rect, Flip flip) {
  Placement p;
  p.center = map.apply(rect.center());
  p.size = {rect.width * map.scaleX(), rect.height * map.scaleY()};
  p.angle = map.angle();
  // Mirroring twice cancels: a horizontally flipped rectangle under a mirroring map comes out
  // unflipped.
  p.flip = flip ^ (map.mirrors() ? Flip::horizontal : Flip::none);
  return p;
}

void TransformStack::push(Vec2 translate, Vec2 scale, double angle) {
  saved_.push_back(current_);
  current_ = current_ * Affine::make(translate, scale, angle);
}

void TransformStack::pop() {
  assert(!saved_.empty() && "popTransform without a matching pushTransform");
  current_ = saved_.back();
  saved_.pop_back();
}

double normalizeAngle(double angle) {
  constexpr double twoPi = 2 * std::numbers::pi;
  double r = std::fmod(angle, twoPi);
  // fmod keeps the sign and stays within one full turn, so a single correction is enough: 3π/2
  // becomes -π/2, and -π becomes π.
  if (r <= -std::numbers::pi) r += twoPi;
  if (r > std::numbers::pi) r -= twoPi;
  return r;
}

}  // namespace qm::engine

#include "platform/engine/collision_shapes.h"

#include <algorithm>
#include <cmath>

namespace qm::engine {

namespace {

// Half the length of the box's shadow on the unit direction `n`.
double projectedRadius(const OrientedBox& box, Vec2 n) {
  return box.halfSize.x * std::abs(box.axisX.dot(n)) + box.halfSize.y * std::abs(box.axisY.dot(n));
}

Vec2 unitOr(Vec2 v, Vec2 fallback) {
  const double l = v.length();
  return l > 0 ? v / l : fallback;
}

}  // namespace

OrientedBox OrientedBox::fromMap(const Affine& toWorld, Vec2 size) {
  const Vec2 x = toWorld.applyToVector({1, 0});
  const Vec2 y = toWorld.applyToVector({0, 1});
  OrientedBox box;
  box.center = toWorld.apply(size / 2);
  box.axisX = unitOr(x, {1, 0});
  box.axisY = unitOr(y, {-box.axisX.y, box.axisX.x});
  box.halfSize = {std::abs(size.x) * x.length() / 2, std::abs(size.y) * y.length() / 2};
  return box;
}

Rect OrientedBox::bounds() const {
  const double ex = halfSize.x * std::abs(axisX.x) + halfSize.y * std::abs(axisY.x);
  const double ey = halfSize.x * std::abs(axisX.y) + halfSize.y * std::abs(axisY.y);
  return Rect::fromCenter(center, {2 * ex, 2 * ey});
}

bool overlaps(const OrientedBox& a, const OrientedBox& b) {
  // Two convex shapes are apart exactly when their shadows on some edge normal are apart; for
  // rectangles the edge normals are the four axes.
  const Vec2 d = b.center - a.center;
  for (Vec2 n : {a.axisX, a.axisY, b.axisX, b.axisY}) {
    if (std::abs(d.dot(n)) > projectedRadius(a, n) + projectedRadius(b, n)) return false;
  }
  return true;
}

bool overlaps(const OrientedBox& box, const Circle& circle) {
  // The box's point nearest the circle's centre, found in the box's own axes.
  const Vec2 d = circle.center - box.center;
  const double u = std::clamp(d.dot(box.axisX), -box.halfSize.x, box.halfSize.x);
  const double v = std::clamp(d.dot(box.axisY), -box.halfSize.y, box.halfSize.y);
  const Vec2 nearest = box.center + box.axisX * u + box.axisY * v;
  const Vec2 gap = circle.center - nearest;
  return gap.dot(gap) <= circle.radius * circle.radius;
}

bool overlaps(const Circle& a, const Circle& b) {
  const Vec2 d = b.center - a.center;
  const double r = a.radius + b.radius;
  return d.dot(d) <= r * r;
}

bool overlaps(const HitShape& a, const HitShape& b) {
  return std::visit(
      [](const auto& x, const auto& y) {
        using X = std::decay_t<decltype(x)>;
        using Y = std::decay_t<decltype(y)>;
        if constexpr (std::is_same_v<X, Circle> && std::is_same_v<Y, OrientedBox>) {
          return overlaps(y, x);
        } else {
          return overlaps(x, y);
        }
      },
      a, b);
}

Rect bounds(const HitShape& shape) {
  return std::visit([](const auto& s) { return s.bounds(); }, shape);
}

}  // namespace qm::engine

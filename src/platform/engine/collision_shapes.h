#pragma once

#include <variant>

#include "platform/engine/transform.h"

namespace qm::engine {

// A rectangle in world coordinates, possibly turned: its centre, its two unit axes and half its
// extent along each.
struct OrientedBox {
  Vec2 center{};
  Vec2 axisX{1, 0};
  Vec2 axisY{0, 1};
  Vec2 halfSize{};

  // The box (0, 0, size) of some coordinates, carried into world coordinates by `toWorld`.
  static OrientedBox fromMap(const Affine& toWorld, Vec2 size);
  // The smallest axis-aligned rectangle around it.
  Rect bounds() const;
};

struct Circle {
  Vec2 center{};
  double radius = 0;

  Rect bounds() const { return Rect::fromCenter(center, {2 * radius, 2 * radius}); }
};

using HitShape = std::variant<OrientedBox, Circle>;

// Exact overlap tests; shapes that only touch overlap.
bool overlaps(const OrientedBox& a, const OrientedBox& b);  // separating axes
bool overlaps(const OrientedBox& box, const Circle& circle);
bool overlaps(const Circle& a, const Circle& b);
bool overlaps(const HitShape& a, const HitShape& b);
Rect bounds(const HitShape& shape);

}  // namespace qm::engine

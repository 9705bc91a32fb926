#pragma once

#include <cmath>

#include "platform/core/paint.h"

namespace qm::engine {

// The engine's own value types, free of any toolkit. Field coordinates are logical pixels with x to
// the right and y downward; angles are radians, positive turning clockwise on screen. Colours and
// the mirror are the ones the toolkit paints with (platform/core/paint.h).

using qm::Color;
using qm::Flip;
namespace colors = qm::colors;

struct Vec2 {
  double x = 0;
  double y = 0;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
  friend Vec2 operator*(Vec2 a, double k) { return {a.x * k, a.y * k}; }
  friend Vec2 operator*(double k, Vec2 a) { return {a.x * k, a.y * k}; }
  friend Vec2 operator/(Vec2 a, double k) { return {a.x / k, a.y / k}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  Vec2& operator*=(double k) { return *this = *this * k; }
  friend bool operator==(Vec2, Vec2) = default;

  double dot(Vec2 o) const { return x * o.x + y * o.y; }
  double length() const { return std::hypot(x, y); }
  // The same direction with length 1; the zero vector stays zero.
  Vec2 normalized() const {
    const double l = length();
    return l > 0 ? Vec2{x / l, y / l} : Vec2{};
  }
  // Turned by `angle` radians, clockwise on screen.
  Vec2 rotated(double angle) const {
    const double c = std::cos(angle), s = std::sin(angle);
    return {c * x - s * y, s * x + c * y};
  }
  // Component-wise product.
  Vec2 scaled(Vec2 k) const { return {x * k.x, y * k.y}; }
};

// An axis-aligned box in field coordinates (doubles), edges included: every border point, the
// right and bottom edges too, is inside, and boxes that only touch overlap. The toolkit's
// ui::Rect (platform/ui/geometry.h) is float and half-open, as pixels are.
struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  static Rect fromCenter(Vec2 center, Vec2 size) {
    return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
  }
  static Rect fromLTRB(double left, double top, double right, double bottom) {
    return {left, top, right - left, bottom - top};
  }

  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  Vec2 origin() const { return {x, y}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // Edges included: a point on the border is inside.
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= right() && p.y <= bottom(); }
  // True when the two rectangles share at least a point (touching edges count).
  bool overlaps(const Rect& o) const {
    return x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A point of a box as fractions of its size: (0, 0) is the top-left corner, (1, 1) the
// bottom-right.
struct Anchor {
  double x = 0;
  double y = 0;

  static constexpr Anchor topLeft() { return {0, 0}; }
  static constexpr Anchor topCenter() { return {0.5, 0}; }
  static constexpr Anchor topRight() { return {1, 0}; }
  static constexpr Anchor centerLeft() { return {0, 0.5}; }
  static constexpr Anchor center() { return {0.5, 0.5}; }
  static constexpr Anchor centerRight() { return {1, 0.5}; }
  static constexpr Anchor bottomLeft() { return {0, 1}; }
  static constexpr Anchor bottomCenter() { return {0.5, 1}; }
  static constexpr Anchor bottomRight() { return {1, 1}; }

  // The anchor's point in a box of `size` whose top-left corner is the origin.
  Vec2 of(Vec2 size) const { return {x * size.x, y * size.y}; }
  friend bool operator==(Anchor, Anchor) = default;
};

}  // namespace qm::engine

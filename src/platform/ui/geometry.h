#pragma once

#include <algorithm>
#include <limits>

#include "platform/core/paint.h"

namespace qm::ui {

// Colours and the mirror are the ones the engine uses too (platform/core/paint.h).
using qm::Color;
using qm::Flip;
namespace colors = qm::colors;

// Sizes and positions are logical pixels. The host maps them to the window's pixels by one
// factor, the UiScale (host.h): fixed, or fitted to a 1280 × 720 reference as the real window is,
// so a layout looks the same at every window size and density, only sharper.
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Point {
  float x = 0;
  float y = 0;
  friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend bool operator==(Point, Point) = default;
};

struct Size {
  float width = 0;
  float height = 0;
  friend bool operator==(Size, Size) = default;
};

// A box in logical pixels (floats), half-open like pixels: the left and top edges are inside, the
// right and bottom edges belong to the neighbour. The engine's engine::Rect
// (platform/engine/geometry.h) is double and holds all four edges.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float left() const { return x; }
  float top() const { return y; }
  float right() const { return x + width; }
  float bottom() const { return y + height; }
  Point origin() const { return {x, y}; }
  Size size() const { return {width, height}; }
  Point center() const { return {x + width / 2, y + height / 2}; }
  // Half-open: the right and bottom edges belong to the neighbour.
  bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
  bool empty() const { return width <= 0 || height <= 0; }
  // The overlap of two rectangles (empty when they do not meet).
  Rect intersect(const Rect& o) const {
    const float l = std::max(x, o.x), t = std::max(y, o.y);
    const float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    return {l, t, std::max(0.f, r - l), std::max(0.f, b - t)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct EdgeInsets {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  static constexpr EdgeInsets all(float v) { return {v, v, v, v}; }
  static constexpr EdgeInsets symmetric(float horizontal, float vertical) {
    return {horizontal, vertical, horizontal, vertical};
  }
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

// Where a child sits inside a larger box: -1 is the left/top edge, 0 the centre, 1 the
// right/bottom.
struct Alignment {
  float x = 0;
  float y = 0;

  static constexpr Alignment topLeft() { return {-1, -1}; }
  static constexpr Alignment topCenter() { return {0, -1}; }
  static constexpr Alignment topRight() { return {1, -1}; }
  static constexpr Alignment centerLeft() { return {-1, 0}; }
  static constexpr Alignment center() { return {0, 0}; }
  static constexpr Alignment centerRight() { return {1, 0}; }
  static constexpr Alignment bottomLeft() { return {-1, 1}; }
  static constexpr Alignment bottomCenter() { return {0, 1}; }
  static constexpr Alignment bottomRight() { return {1, 1}; }

  // The offset of a box of `inner` size aligned inside a box of `outer` size.
  Point offset(Size outer, Size inner) const {
    return {(outer.width - inner.width) * (x + 1) / 2, (outer.height - inner.height) * (y + 1) / 2};
  }
};

// What a parent allows a child to be: a size between min and max on each axis (max may be
// infinite).
struct Constraints {
  float minWidth = 0;
  float maxWidth = kInfinity;
  float minHeight = 0;
  float maxHeight = kInfinity;

  static Constraints tight(Size s) { return {s.width, s.width, s.height, s.height}; }
  static Constraints loose(Size s) { return {0, s.width, 0, s.height}; }

  // The same maxima with the minima dropped to zero.
  Constraints loosen() const { return {0, maxWidth, 0, maxHeight}; }
  // Shrunk by padding on every side (never below zero).
  Constraints deflate(const EdgeInsets& e) const;
  // These constraints narrowed to lie within `outer` as well.
  Constraints enforce(const Constraints& outer) const;
  // The size closest to `s` that satisfies the constraints.
  Size constrain(Size s) const;
  float constrainWidth(float w) const {
    return std::clamp(w, minWidth, std::max(minWidth, maxWidth));
  }
  float constrainHeight(float h) const {
    return std::clamp(h, minHeight, std::max(minHeight, maxHeight));
  }
  // The largest allowed size; infinite maxima are replaced by the minima.
  Size biggest() const;
  bool hasBoundedWidth() const { return maxWidth < kInfinity; }
  bool hasBoundedHeight() const { return maxHeight < kInfinity; }
  bool isTight() const { return minWidth >= maxWidth && minHeight >= maxHeight; }
  bool isSatisfiedBy(Size s) const;
  friend bool operator==(const Constraints&, const Constraints&) = default;
};

}  // namespace qm::ui

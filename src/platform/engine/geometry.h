#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qm::engine {

// The engine's own value types, free of any toolkit. Field coordinates are logical pixels with x to
// the right and y downward; angles are radians, positive turning clockwise on screen.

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

// Straight (not premultiplied) 8-bit RGBA.
struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  // 0xAARRGGBB, as colours are usually written.
  static constexpr Color argb(std::uint32_t v) {
    return {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v), std::uint8_t(v >> 24)};
  }
  // The same colour with its alpha multiplied by `opacity` (0..1).
  constexpr Color withOpacity(double opacity) const {
    return {r, g, b, std::uint8_t(std::clamp(opacity, 0.0, 1.0) * a + 0.5)};
  }
  // Channel-wise product, as a colour modulation does it: white changes nothing.
  constexpr Color modulated(Color m) const {
    return {mul(r, m.r), mul(g, m.g), mul(b, m.b), mul(a, m.a)};
  }
  friend bool operator==(Color, Color) = default;

 private:
  static constexpr std::uint8_t mul(std::uint8_t p, std::uint8_t q) {
    return std::uint8_t((p * q + 127) / 255);
  }
};

namespace colors {
inline constexpr Color white{255, 255, 255, 255};
inline constexpr Color black{0, 0, 0, 255};
inline constexpr Color transparent{0, 0, 0, 0};
}  // namespace colors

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

// Mirroring left to right.
enum class Flip { none, horizontal };

inline Flip operator^(Flip a, Flip b) {
  return a == b ? Flip::none : Flip::horizontal;
}

}  // namespace qm::engine

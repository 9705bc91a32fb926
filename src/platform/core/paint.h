#pragma once

#include <algorithm>
#include <cstdint>

namespace qm {

// The paint values the engine and the toolkit share: one colour type and one mirror, so a colour
// or a flip passes from a game's components to the canvas as it is. Free of SDL.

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
  // The same colour with its alpha multiplied by `opacity` (0..1): a half-transparent colour at
  // opacity 0.5 is a quarter opaque.
  constexpr Color withOpacity(double opacity) const {
    return {r, g, b, std::uint8_t(std::clamp(opacity, 0.0, 1.0) * a + 0.5)};
  }
  // The same colour with its alpha replaced by `alpha` (0..1), whatever it was.
  constexpr Color withAlpha(float alpha) const {
    return {r, g, b, std::uint8_t(std::clamp(alpha, 0.f, 1.f) * 255.f + 0.5f)};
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
inline constexpr Color white{255, 255, 255};
inline constexpr Color black{0, 0, 0};
inline constexpr Color transparent{0, 0, 0, 0};
inline constexpr Color red{244, 67, 54};
inline constexpr Color green{76, 175, 80};
inline constexpr Color blue{33, 150, 243};
inline constexpr Color grey{158, 158, 158};
inline constexpr Color brown{121, 85, 72};
}  // namespace colors

// Mirroring left to right.
enum class Flip { none, horizontal };

// Two mirrors undo each other: a mirrored sprite in a mirrored parent faces the original way.
constexpr Flip operator^(Flip a, Flip b) {
  return a == b ? Flip::none : Flip::horizontal;
}

}  // namespace qm

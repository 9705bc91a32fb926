#pragma once

// The drawing tests' pictures and window: a grid picture whose every pixel names its own place,
// and a window painted black with one painter on top.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/ui/frame_cache.h"
#include "platform/ui/resources.h"
#include "platform/ui/ui.h"
#include "platform/ui/widget_tester.h"
#include "test_screens.h"

namespace qm::ui::sprite_testing {

constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 255, 0};
constexpr Color kBlue{0, 0, 255};

// The colour of pixel (x, y) of the grid picture: each pixel names its own place.
inline Color gridColor(int x, int y) {
  return {std::uint8_t(16 * x), std::uint8_t(16 * y), 0x40};
}

inline std::uint32_t argbOf(Color c) {
  return std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

// Registers a picture of `width` × `height` pixels coloured by `colour`.
inline void addPicture(Resources& res, const std::string& name, int width, int height,
                       const std::function<Color(int, int)>& colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < height; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < width; ++x) row[x] = argbOf(colour(x, y));
  }
  res.registerPicture(name, s);
  SDL_FreeSurface(s);
}

inline bool near(Color a, Color b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

inline std::string describe(Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The texture the cache holds for `key` (null when it holds none).
inline SDL_Texture* textureOf(FrameCache& frames, const FrameKey& key) {
  const FrameTexture* f = frames.frame(key);
  return f ? f->texture : nullptr;
}

// A window whose whole frame is `background` with `painter` drawing on top.
class SpriteTest : public ::testing::Test {
 protected:
  SpriteTest() {
    Resources& res = resources();
    addPicture(res, "grid", 12, 8, gridColor);
    addPicture(res, "white", 2, 2, [](int, int) { return colors::white; });
    // Red, green / blue, white: which corner went where after a turn.
    addPicture(res, "corners", 2, 2, [](int x, int y) {
      const Color c[2][2] = {{kRed, kGreen}, {kBlue, colors::white}};
      return c[y][x];
    });
  }

  void show(std::function<void(Canvas&)> painter, Color background = colors::black) {
    tester.pumpWidget(testing::screenOf([painter, background](BuildContext&) {
      return customPaint({.painter = [painter, background](Canvas& c, const Rect& r) {
        c.fillRect(r, background);
        painter(c);
      }});
    }));
    tester.paint();
  }

  Resources& resources() { return tester.host().resources(); }

  WidgetTester tester{{200, 120}};
};

}  // namespace qm::ui::sprite_testing

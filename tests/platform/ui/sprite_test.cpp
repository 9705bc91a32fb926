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

namespace qm::ui {
namespace {

constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 255, 0};
constexpr Color kBlue{0, 0, 255};

// The colour of pixel (x, y) of the grid picture: each pixel names its own place.
Color gridColor(int x, int y) {
  return {std::uint8_t(16 * x), std::uint8_t(16 * y), 0x40};
}

std::uint32_t argbOf(Color c) {
  return std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

// Registers a picture of `width` × `height` pixels coloured by `colour`.
void addPicture(Resources& res, const std::string& name, int width, int height,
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

bool near(Color a, Color b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string describe(Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The texture the cache holds for `key` (null when it holds none).
SDL_Texture* textureOf(FrameCache& frames, const FrameKey& key) {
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

struct CutCase {
  const char* name;
  SDL_Rect frame;
  Rect dst;
  Flip flip;
  // Window pixels and the picture pixel each must show.
  std::vector<std::pair<SDL_Point, SDL_Point>> shows;
};

TEST_F(SpriteTest, CutsTheFrameAndMirrorsColumns) {
  const CutCase cases[] = {
      {"frame at (4, 2), ten pixels per picture pixel",
       {4, 2, 4, 4},
       {20, 20, 40, 40},
       Flip::none,
       {{{25, 25}, {4, 2}}, {{55, 25}, {7, 2}}, {{25, 55}, {4, 5}}, {{45, 35}, {6, 3}}}},
      {"the same frame mirrored",
       {4, 2, 4, 4},
       {20, 20, 40, 40},
       Flip::horizontal,
       {{{25, 25}, {7, 2}}, {{55, 25}, {4, 2}}, {{25, 55}, {7, 5}}, {{45, 35}, {5, 3}}}},
      {"no frame: the whole picture",
       {},
       {20, 20, 120, 80},
       Flip::none,
       {{{25, 25}, {0, 0}}, {{135, 95}, {11, 7}}}},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    show([&](Canvas& canvas) {
      canvas.drawSprite({.picture = "grid", .frame = c.frame, .dst = c.dst, .flip = c.flip});
    });
    for (const auto& [at, source] : c.shows) {
      const Color got = tester.pixelAt(at.x, at.y);
      EXPECT_EQ(got, gridColor(source.x, source.y))
          << "at " << at.x << "," << at.y << " got " << describe(got);
    }
    // Nothing spills past the destination.
    EXPECT_EQ(tester.pixelAt(int(c.dst.x) - 1, int(c.dst.y)), colors::black);
    EXPECT_EQ(tester.pixelAt(int(c.dst.right()), int(c.dst.y)), colors::black);
  }
}

struct BlendCase {
  const char* name;
  Color picture;
  Blend blend;
  float opacity;
  std::optional<Color> tint;
  Color expected;  // over a red background
};

TEST_F(SpriteTest, OpaqueOverwritesWhileBlendedMixes) {
  const Color halfBlue{0, 0, 255, 128};
  const BlendCase cases[] = {
      {"opaque ignores the picture's alpha", halfBlue, Blend::opaque, 1, {}, kBlue},
      {"blended mixes by the picture's alpha", halfBlue, Blend::blended, 1, {}, {127, 0, 128}},
      {"an opaque sprite fading out still mixes", kBlue, Blend::opaque, 0.5f, {}, {127, 0, 128}},
      {"opaque pixels of a blended sprite fading out mix",
       kBlue,
       Blend::blended,
       0.5f,
       {},
       {127, 0, 128}},
      {"a tint multiplies the colour", colors::white, Blend::opaque, 1, kGreen, kGreen},
      {"a tint and an opacity together",
       colors::white,
       Blend::blended,
       0.5f,
       kGreen,
       {127, 128, 0}},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    addPicture(resources(), "swatch", 4, 4, [&](int, int) { return c.picture; });
    show(
        [&](Canvas& canvas) {
          canvas.drawSprite({.picture = "swatch",
                             .dst = {10, 10, 40, 40},
                             .opacity = c.opacity,
                             .tint = c.tint,
                             .blend = c.blend});
        },
        kRed);
    const Color got = tester.pixelAt(30, 30);
    EXPECT_TRUE(near(got, c.expected))
        << "got " << describe(got) << ", expected " << describe(c.expected);
  }
}

struct TransformCase {
  const char* name;
  std::function<void(Canvas&)> push;
  int pops;
  Rect dst;
  SDL_Rect device;  // where the sprite must land
};

TEST_F(SpriteTest, TransformStackTranslatesScalesAndPopsBack) {
  const TransformCase cases[] = {
      {"translate",
       [](Canvas& c) {
         c.pushTransform({50, 20}, 1);
       },
       1,
       {0, 0, 10, 10},
       {50, 20, 10, 10}},
      {"scale", [](Canvas& c) { c.pushTransform({}, 3); }, 1, {10, 10, 10, 10}, {30, 30, 30, 30}},
      {"nested transforms compose",
       [](Canvas& c) {
         c.pushTransform({50, 20}, 2);
         c.pushTransform({30, 0}, 0.5f);
       },
       2,
       {0, 0, 10, 10},
       {110, 20, 10, 10}},
      {"scale about a pivot",
       [](Canvas& c) {
         c.pushScale(2, {100, 60});
       },
       1,
       {95, 55, 10, 10},
       {90, 50, 20, 20}},
  };
  for (const TransformCase& c : cases) {
    SCOPED_TRACE(c.name);
    show([&](Canvas& canvas) {
      c.push(canvas);
      canvas.drawSprite({.picture = "white", .dst = c.dst});
      for (int i = 0; i < c.pops; ++i) canvas.popTransform();
      // After the pops, logical and device pixels are one again.
      canvas.drawSprite({.picture = "white", .dst = {190, 110, 4, 4}});
    });
    const SDL_Rect& d = c.device;
    EXPECT_EQ(tester.pixelAt(d.x, d.y), colors::white);
    EXPECT_EQ(tester.pixelAt(d.x + d.w - 1, d.y + d.h - 1), colors::white);
    EXPECT_EQ(tester.pixelAt(d.x - 1, d.y), colors::black);
    EXPECT_EQ(tester.pixelAt(d.x + d.w, d.y + d.h - 1), colors::black);
    EXPECT_EQ(tester.pixelAt(d.x, d.y + d.h), colors::black);
    EXPECT_EQ(tester.pixelAt(190, 110), colors::white);
    EXPECT_EQ(tester.pixelAt(194, 110), colors::black);
  }
}

struct TurnCase {
  const char* name;
  Blend blend;
  float angle;
  std::optional<Point> pivot;
  std::vector<std::pair<SDL_Point, Color>> shows;
};

TEST_F(SpriteTest, TurnsClockwiseAboutThePivot) {
  constexpr float kQuarter = std::numbers::pi_v<float> / 2;
  // The corners picture drawn at (40, 40), 40 × 40: each quadrant is one picture pixel.
  const TurnCase cases[] = {
      {"unturned",
       Blend::blended,
       0,
       {},
       {{{50, 50}, kRed}, {{70, 50}, kGreen}, {{50, 70}, kBlue}, {{70, 70}, colors::white}}},
      {"a quarter turn about the centre puts the top-left pixel at the top-right",
       Blend::blended,
       kQuarter,
       {},
       {{{70, 50}, kRed}, {{70, 70}, kGreen}, {{50, 50}, kBlue}, {{50, 70}, colors::white}}},
      {"a half turn",
       Blend::opaque,
       2 * kQuarter,
       {},
       {{{70, 70}, kRed}, {{50, 70}, kGreen}, {{70, 50}, kBlue}, {{50, 50}, colors::white}}},
      {"a quarter turn about the top-left corner swings the sprite to the left",
       Blend::blended,
       kQuarter,
       Point{40, 40},
       {{{30, 50}, kRed},
        {{30, 70}, kGreen},
        {{10, 50}, kBlue},
        {{10, 70}, colors::white},
        {{50, 50}, colors::grey}}},
      {"an opaque sprite turned by 45° leaves the corners of its box alone",
       Blend::opaque,
       kQuarter / 2,
       {},
       {{{60, 45}, kRed},
        {{41, 41}, colors::grey},
        {{78, 78}, colors::grey},
        {{78, 41}, colors::grey}}},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    show(
        [&](Canvas& canvas) {
          canvas.drawSprite({.picture = "corners",
                             .dst = {40, 40, 40, 40},
                             .angle = c.angle,
                             .pivot = c.pivot,
                             .blend = c.blend});
        },
        colors::grey);
    for (const auto& [at, expected] : c.shows) {
      const Color got = tester.pixelAt(at.x, at.y);
      EXPECT_EQ(got, expected) << "at " << at.x << "," << at.y << " got " << describe(got);
    }
  }
}

// Draws straight onto a surface with a canvas of its own, one drawing at a time (the tester
// paints again for every pixel it reads).
class SurfaceCanvas {
 public:
  SurfaceCanvas() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 200, 120, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    resources_.setRenderer(renderer_);
    addPicture(resources_, "corners", 2, 2, [](int x, int y) {
      const Color c[2][2] = {{kRed, kGreen}, {kBlue, colors::white}};
      return c[y][x];
    });
  }
  ~SurfaceCanvas() {
    resources_.setRenderer(nullptr);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  // The whole surface after `painter` has drawn on grey.
  std::vector<std::uint32_t> draw(const std::function<void(Canvas&)>& painter) {
    {
      Canvas canvas(renderer_, resources_, theme_);
      canvas.fillRect({0, 0, 200, 120}, colors::grey);
      painter(canvas);
    }
    SDL_RenderFlush(renderer_);
    const auto* pixels = static_cast<const std::uint32_t*>(surface_->pixels);
    return {pixels, pixels + 200 * 120};
  }

  Resources& resources() { return resources_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Resources resources_;
  Theme theme_;
};

TEST(TurnedSprite, OneThatKeepsItsAngleIsTurnedOnceAndLooksTheSame) {
  SurfaceCanvas surface;
  constexpr float kAngle = std::numbers::pi_v<float> / 6;
  const FrameKey turned{
      .picture = "corners", .frame = {0, 0, 2, 2}, .width = 40, .height = 40, .angle = kAngle};
  // The corners picture, 40 × 40 at (60, 40), turned by 30° about its centre, then about its
  // top-left corner.
  for (const std::optional<Point> pivot : {std::optional<Point>{}, std::optional(Point{60, 40})}) {
    SCOPED_TRACE(pivot ? "about the top-left corner" : "about the centre");
    surface.resources().frames().clear();
    const auto paint = [&](Canvas& c) {
      c.drawSprite(
          {.picture = "corners", .dst = {60, 40, 40, 40}, .angle = kAngle, .pivot = pivot});
    };
    const std::vector<std::uint32_t> firstTime = surface.draw(paint);
    EXPECT_FALSE(surface.resources().frames().contains(turned)) << "turned as drawn at first";
    const std::vector<std::uint32_t> again = surface.draw(paint);
    EXPECT_TRUE(surface.resources().frames().contains(turned)) << "turned once, the second time";
    // The same picture, give or take a pixel along the slanted edges.
    int differ = 0, red = 0;
    for (std::size_t i = 0; i < again.size(); ++i) {
      differ += again[i] != firstTime[i];
      red += again[i] == argbOf(kRed);
    }
    EXPECT_LT(differ, 4 * 40) << "with " << red << " red pixels";
    EXPECT_GT(red, 300);
  }

  // An angle that changes from one drawing to the next is turned as it is drawn; nothing is kept
  // but the unturned frame.
  surface.resources().frames().clear();
  for (int i = 1; i <= 5; ++i) {
    surface.draw([i](Canvas& c) {
      c.drawSprite({.picture = "corners", .dst = {60, 40, 40, 40}, .angle = 0.1f * float(i)});
    });
  }
  EXPECT_EQ(surface.resources().frames().size(), 1u);
}

struct SeamCase {
  float tile;
  float originX;
  float scale;
  bool turned = false;  // every tile turned by its index in quarter turns, as ground tiles are
};

TEST_F(SpriteTest, TilesEdgeToEdgeAtFractionalSizesLeaveNoGap) {
  const SeamCase cases[] = {
      {13.5f, 0, 1},   {10.3f, 0.25f, 1},      {16.875f, -3.4f, 1},       {7.25f, 0.5f, 1},
      {9, 0.3f, 1.5f}, {13.5f, 0.4f, 1, true}, {16.875f, -3.4f, 1, true}, {9, 0.3f, 1.5f, true}};
  constexpr float kQuarter = std::numbers::pi_v<float> / 2;
  for (const SeamCase& c : cases) {
    SCOPED_TRACE("tile " + std::to_string(c.tile) + " from " + std::to_string(c.originX) +
                 " at scale " + std::to_string(c.scale) + (c.turned ? " turned" : ""));
    show([&](Canvas& canvas) {
      canvas.pushTransform({}, c.scale);
      int i = 0;
      for (float x = c.originX; x * c.scale < 200; x += c.tile, ++i) {
        canvas.drawSprite({.picture = "white",
                           .dst = {x, 4, c.tile, c.tile},
                           .angle = c.turned ? float(i % 4) * kQuarter : 0,
                           .blend = Blend::opaque});
      }
      canvas.popTransform();
    });
    int gaps = 0;
    for (int x = std::max(0, int(std::ceil(c.originX * c.scale))); x < 200; ++x) {
      gaps += tester.pixelAt(x, 10) != colors::white;
    }
    EXPECT_EQ(gaps, 0);
  }
}

TEST_F(SpriteTest, SpritesWhollyOutsideTheViewAreNeitherMadeNorDrawn) {
  show([](Canvas& canvas) {
    canvas.drawSprite({.picture = "grid", .dst = {-50, 10, 40, 40}});
    canvas.drawSprite({.picture = "grid", .dst = {200, 10, 40, 40}});
    canvas.drawSprite({.picture = "grid", .frame = {0, 0, 4, 4}, .dst = {10, 130, 40, 40}});
    canvas.pushClip({0, 0, 50, 50});
    canvas.drawSprite({.picture = "grid", .frame = {4, 0, 4, 4}, .dst = {60, 10, 30, 30}});
    canvas.popClip();
  });
  EXPECT_EQ(resources().frames().size(), 0u);

  // Turned, a sprite whose box lies outside may reach in; it is drawn.
  show([](Canvas& canvas) {
    canvas.drawSprite(
        {.picture = "white", .dst = {-30, 10, 20, 20}, .angle = 1.2f, .pivot = Point{0, 20}});
  });
  EXPECT_EQ(resources().frames().size(), 1u);
}

class FrameCacheTest : public SpriteTest {};

TEST_F(FrameCacheTest, SameKeySameTextureAndAnotherForEveryDifference) {
  FrameCache& frames = resources().frames();
  const FrameKey base{.picture = "grid", .frame = {0, 0, 4, 4}, .width = 8, .height = 8};
  SDL_Texture* first = textureOf(frames, base);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(textureOf(frames, base), first);
  // The same request spelled with its defaults meets the same entry.
  EXPECT_EQ(textureOf(frames, {.picture = "grid", .width = 12, .height = 8}),
            textureOf(frames, {.picture = "grid", .frame = {0, 0, 12, 8}}));

  const std::pair<const char*, FrameKey> others[] = {
      {"width", {.picture = "grid", .frame = {0, 0, 4, 4}, .width = 9, .height = 8}},
      {"height", {.picture = "grid", .frame = {0, 0, 4, 4}, .width = 8, .height = 9}},
      {"flip",
       {.picture = "grid",
        .frame = {0, 0, 4, 4},
        .width = 8,
        .height = 8,
        .flip = Flip::horizontal}},
      {"frame", {.picture = "grid", .frame = {4, 0, 4, 4}, .width = 8, .height = 8}},
      {"picture", {.picture = "white", .frame = {0, 0, 2, 2}, .width = 8, .height = 8}},
      {"overlay",
       {.picture = "grid", .frame = {0, 0, 4, 4}, .width = 8, .height = 8, .overlay = kRed}},
  };
  for (const auto& [name, key] : others) {
    SCOPED_TRACE(name);
    const std::size_t before = frames.size();
    SDL_Texture* t = textureOf(frames, key);
    EXPECT_NE(t, nullptr);
    EXPECT_NE(t, first);
    EXPECT_EQ(frames.size(), before + 1);
    EXPECT_EQ(textureOf(frames, key), t);
  }
  EXPECT_EQ(textureOf(frames, base), first);
}

TEST_F(FrameCacheTest, ClearAndANewRendererEmptyIt) {
  FrameCache& frames = resources().frames();
  const FrameKey key{.picture = "grid", .width = 24, .height = 16};
  ASSERT_NE(frames.frame(key), nullptr);
  EXPECT_EQ(frames.bytes(), 24u * 16u * 4u);
  frames.clear();
  EXPECT_EQ(frames.size(), 0u);
  EXPECT_EQ(frames.bytes(), 0u);
  EXPECT_FALSE(frames.contains(key));

  ASSERT_NE(frames.frame(key), nullptr);
  EXPECT_TRUE(frames.contains(key));
  tester.setWindowSize(300, 200);  // a new drawing surface, so a new renderer
  EXPECT_EQ(frames.size(), 0u);
  EXPECT_FALSE(frames.contains(key));
}

TEST_F(FrameCacheTest, ReplacingAPictureDropsItsFramesOnly) {
  FrameCache& frames = resources().frames();
  ASSERT_NE(frames.frame({.picture = "grid"}), nullptr);
  ASSERT_NE(frames.frame({.picture = "white"}), nullptr);
  addPicture(resources(), "grid", 12, 8, [](int, int) { return kRed; });
  EXPECT_FALSE(frames.contains({.picture = "grid"}));
  EXPECT_TRUE(frames.contains({.picture = "white"}));
  EXPECT_EQ(frames.size(), 1u);
}

TEST_F(FrameCacheTest, OverTheBudgetTheLeastRecentlyUsedGoes) {
  const std::size_t frameBytes = 8 * 8 * 4;
  FrameCache frames(resources(), 2 * frameBytes);
  const FrameKey a{.picture = "grid", .frame = {0, 0, 4, 4}, .width = 8, .height = 8};
  const FrameKey b{.picture = "grid", .frame = {4, 0, 4, 4}, .width = 8, .height = 8};
  const FrameKey c{.picture = "grid", .frame = {8, 0, 4, 4}, .width = 8, .height = 8};
  frames.frame(a);
  frames.frame(b);
  frames.frame(a);  // a is now more recent than b
  frames.frame(c);
  EXPECT_TRUE(frames.contains(a));
  EXPECT_FALSE(frames.contains(b));
  EXPECT_TRUE(frames.contains(c));
  EXPECT_EQ(frames.bytes(), 2 * frameBytes);

  // One frame larger than the whole budget is still kept, alone.
  frames.frame({.picture = "grid", .width = 120, .height = 80});
  EXPECT_EQ(frames.size(), 1u);
}

struct PartsCase {
  const char* name;
  int width;  // of the picture
  int height;
  std::function<Color(int, int)> colour;
  int scale;  // device pixels per picture pixel
  bool cut;
  std::vector<SDL_Rect> opaque;
  std::vector<SDL_Rect> translucent;
};

bool sameRects(const std::vector<SDL_Rect>& a, const std::vector<SDL_Rect>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const SDL_Rect& x, const SDL_Rect& y) {
                      return x.x == y.x && x.y == y.y && x.w == y.w && x.h == y.h;
                    });
}

std::string describe(const std::vector<SDL_Rect>& rects) {
  std::string out;
  for (const SDL_Rect& r : rects) {
    out += "{" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
           std::to_string(r.h) + "} ";
  }
  return out;
}

TEST_F(FrameCacheTest, FramesAreCutIntoOpaqueAndTranslucentParts) {
  const Color halfGreen{0, 255, 0, 128};
  const PartsCase cases[] = {
      {"opaque, transparent and translucent columns",
       4,
       2,
       [&](int x, int) { return x < 2    ? kBlue
                                : x == 2 ? colors::transparent
                                         : halfGreen; },
       32,
       true,
       {{0, 0, 64, 64}},
       {{96, 0, 32, 64}}},
      {"rows that differ start new parts",
       4,
       2,
       [](int x, int y) { return y == 1 || x == 0 ? kBlue : colors::transparent; },
       32,
       true,
       {{0, 0, 32, 32}, {0, 32, 128, 32}},
       {}},
      {"nothing to draw", 4, 4, [](int, int) { return colors::transparent; }, 1, true, {}, {}},
      {"too ragged to pay off: drawn whole",
       32,
       32,
       [](int x, int y) { return (x + y) % 2 ? kBlue : colors::transparent; },
       1,
       false,
       {},
       {}},
  };
  for (const PartsCase& c : cases) {
    SCOPED_TRACE(c.name);
    addPicture(resources(), "parts", c.width, c.height, c.colour);
    const FrameTexture* f = resources().frames().frame(
        {.picture = "parts", .width = c.width * c.scale, .height = c.height * c.scale});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cut, c.cut);
    EXPECT_TRUE(sameRects(f->opaqueParts, c.opaque)) << describe(f->opaqueParts);
    EXPECT_TRUE(sameRects(f->translucentParts, c.translucent)) << describe(f->translucentParts);
  }
}

TEST_F(SpriteTest, ABlendedSpriteDrawnInPartsLeavesItsTransparentPixelsAlone) {
  addPicture(resources(), "holes", 4, 2, [](int x, int) {
    return x < 2 ? kBlue : x == 2 ? colors::transparent : Color{0, 255, 0, 128};
  });
  for (const Flip flip : {Flip::none, Flip::horizontal}) {
    show(
        [flip](Canvas& c) {
          c.drawSprite({.picture = "holes", .dst = {10, 10, 160, 80}, .flip = flip});
        },
        kRed);
    const FrameTexture* f =
        resources().frames().frame({.picture = "holes", .width = 160, .height = 80, .flip = flip});
    ASSERT_TRUE(f && f->cut) << "large enough to be drawn in parts";
    const bool m = flip == Flip::horizontal;
    EXPECT_EQ(tester.pixelAt(m ? 130 : 30, 30), kBlue);
    EXPECT_EQ(tester.pixelAt(m ? 70 : 110, 60), kRed);
    const Color mixed = tester.pixelAt(m ? 30 : 150, 30);
    EXPECT_TRUE(near(mixed, {127, 128, 0})) << describe(mixed);
    EXPECT_EQ(tester.pixelAt(175, 30), kRed);
  }
}

struct GlassCase {
  const char* name;
  std::function<std::uint8_t(int)> alphaOfColumn;  // of the green glass, columns 1 to 3
  float opacity;
  std::optional<Color> tint;
  bool even;  // every translucent pixel has the same alpha
  // Window pixels and what each must show over red.
  std::vector<std::pair<SDL_Point, Color>> shows;
};

TEST_F(SpriteTest, TranslucentPartsMixByTheirAlphaHoweverTheyAreCopied) {
  // Column 0 opaque blue, columns 1 to 3 green glass, drawn ten times over: one picture pixel is
  // 40 × 40 window pixels.
  const GlassCase cases[] = {
      {"one alpha for all the glass",
       [](int) { return std::uint8_t(128); },
       1,
       {},
       true,
       {{{20, 20}, kBlue}, {{70, 20}, {127, 128, 0}}, {{150, 60}, {127, 128, 0}}}},
      {"two alphas",
       [](int x) { return std::uint8_t(x == 3 ? 192 : 64); },
       1,
       {},
       false,
       {{{20, 20}, kBlue}, {{70, 20}, {191, 64, 0}}, {{150, 60}, {63, 192, 0}}}},
      {"one alpha, faded to half",
       [](int) { return std::uint8_t(128); },
       0.5f,
       {},
       true,
       {{{20, 20}, {127, 0, 128}}, {{70, 20}, {191, 64, 0}}}},
      {"one alpha, tinted",
       [](int) { return std::uint8_t(128); },
       1,
       Color{0, 128, 0},
       true,
       {{{20, 20}, colors::black}, {{70, 20}, {127, 64, 0}}}},
  };
  for (const GlassCase& c : cases) {
    SCOPED_TRACE(c.name);
    addPicture(resources(), "glass", 4, 2, [&](int x, int) {
      return x == 0 ? kBlue : Color{0, 255, 0, c.alphaOfColumn(x)};
    });
    show(
        [&](Canvas& canvas) {
          canvas.drawSprite(
              {.picture = "glass", .dst = {0, 0, 160, 80}, .opacity = c.opacity, .tint = c.tint});
        },
        kRed);
    const FrameTexture* f =
        resources().frames().frame({.picture = "glass", .width = 160, .height = 80});
    ASSERT_TRUE(f && f->cut);
    EXPECT_EQ(f->evenTexture != nullptr, c.even);
    for (const auto& [at, expected] : c.shows) {
      const Color got = tester.pixelAt(at.x, at.y);
      EXPECT_TRUE(near(got, expected)) << "at " << at.x << "," << at.y << " got " << describe(got)
                                       << ", expected " << describe(expected);
    }
    EXPECT_EQ(tester.pixelAt(165, 20), kRed);
  }
}

TEST_F(SpriteTest, AFrameScaledAtDrawTimeShowsOnlyItsOwnPixels) {
  // At a UI scale of 2 the image draws its picture's own frame stretched; the picture is an even
  // number of pixels wide, so its texture has a spare column that must never show.
  addPicture(resources(), "stripes", 4, 2, [](int x, int) { return x == 3 ? kGreen : kBlue; });
  tester.setUiScale({.factor = 2});
  tester.pumpWidget(testing::screenOf([](BuildContext&) {
    return stack(
        {positionedFill(
             customPaint({.painter = [](Canvas& c, const Rect& r) { c.fillRect(r, kRed); }})),
         positioned({.left = 10, .top = 10}, image("stripes", {.width = 40, .height = 20}))});
  }));
  // Window pixels: the image covers 20 to 100 across; its last picture column is 80 to 100.
  EXPECT_EQ(tester.pixelAt(21, 25), kBlue);
  EXPECT_EQ(tester.pixelAt(81, 25), kGreen);
  EXPECT_EQ(tester.pixelAt(99, 25), kGreen);
  EXPECT_EQ(tester.pixelAt(100, 25), kRed);
}

TEST_F(FrameCacheTest, WithoutABudgetGivenItKeepsFourWindowsWorth) {
  FrameCache& frames = resources().frames();
  EXPECT_EQ(frames.budgetBytes(), FrameCache::kMinimumBudgetBytes);
  tester.setWindowSize(2400, 1600);
  EXPECT_EQ(frames.budgetBytes(), std::size_t(4) * 2400 * 1600 * 4);
  EXPECT_EQ(FrameCache(resources(), 1000).budgetBytes(), 1000u);
}

TEST_F(FrameCacheTest, PhotographsAreLetGoAfterUseAndDecodedAgainWhenNeeded) {
  Resources& res = resources();
  // Made in memory and larger than the whole budget: it can never be decoded again, so it stays.
  addPicture(res, "mural", 1100, 1000, gridColor);
  // Two photographs of 1280 × 720, 3.5 MiB each decoded, then one of 640 × 427 (1 MiB): only
  // the latest fits the budget with any other.
  const char* photos[] = {"assets/images/office.jpg", "assets/images/grey_sky.jpg",
                          "assets/images/lesswaste.jpg"};
  for (const char* photo : photos) {
    SCOPED_TRACE(photo);
    ASSERT_NE(res.frames().frame({.picture = photo, .width = 64, .height = 36}), nullptr);
    EXPECT_LE(res.decodedBytes(), Resources::kPixelBudgetBytes);
  }
  EXPECT_EQ(res.picture(photos[0])->surface, nullptr);
  EXPECT_NE(res.picture(photos[2])->surface, nullptr);
  // The first is decoded again for a frame at another size.
  ASSERT_NE(res.frames().frame({.picture = photos[0], .width = 128, .height = 72}), nullptr);
  EXPECT_NE(res.picture(photos[0])->surface, nullptr);
  EXPECT_EQ(res.picture(photos[0])->width, 1280);
  EXPECT_LE(res.decodedBytes(), Resources::kPixelBudgetBytes);
  ASSERT_NE(res.picture("mural")->surface, nullptr);
  show([](Canvas& canvas) {
    canvas.drawSprite({.picture = "mural", .frame = {4, 2, 1, 1}, .dst = {10, 10, 20, 20}});
  });
  EXPECT_EQ(tester.pixelAt(15, 15), gridColor(4, 2));
}

TEST_F(FrameCacheTest, ImagesDrawThroughTheSameCache) {
  // An opaque picture copied as it is gets stretched from its natural-size frame as it is drawn;
  // a tinted or a translucent one is drawn from a frame made at its on-screen size.
  addPicture(resources(), "photo", 10, 5, gridColor);
  addPicture(resources(), "glass", 10, 5,
             [](int x, int y) { return gridColor(x, y).withAlpha(0.5f); });
  const Color shade = colors::black.withAlpha(0.5f);
  struct Case {
    const char* picture;
    std::optional<Color> tint;
    bool stretchedAsDrawn;
  } const cases[] = {
      {"photo", std::nullopt, true}, {"photo", shade, false}, {"glass", std::nullopt, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + (c.tint ? " tinted" : ""));
    resources().frames().clear();
    tester.pumpWidget(testing::screenOf([&c](BuildContext&) {
      return stack({positioned(
          {.left = 8, .top = 4},
          image(c.picture, {.width = 40, .height = 20, .fit = ImageFit::fill, .tint = c.tint}))});
    }));
    tester.pixelAt(0, 0);
    const FrameCache& frames = resources().frames();
    EXPECT_EQ(frames.contains({.picture = c.picture, .overlay = c.tint}), c.stretchedAsDrawn);
    EXPECT_EQ(frames.contains({.picture = c.picture, .width = 40, .height = 20, .overlay = c.tint}),
              !c.stretchedAsDrawn);
    if (c.stretchedAsDrawn) {
      // Each picture pixel becomes a 4 × 4 block, edges included.
      for (const SDL_Point at : {SDL_Point{0, 0}, SDL_Point{9, 4}, SDL_Point{3, 2}}) {
        EXPECT_EQ(tester.pixelAt(8 + 4 * at.x, 4 + 4 * at.y), gridColor(at.x, at.y));
        EXPECT_EQ(tester.pixelAt(8 + 4 * at.x + 3, 4 + 4 * at.y + 3), gridColor(at.x, at.y));
      }
    }
  }
}

}  // namespace
}  // namespace qm::ui

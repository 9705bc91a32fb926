#include "sprite_fixture.h"

namespace qm::ui {
namespace {

using namespace sprite_testing;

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

TEST_F(SpriteTest, AFrameMagnifiedFarIsDrawnAsItsOwnPixelsAndNoTextureIsMade) {
  // A hundred screen pixels for each of the frame's: as a texture it would be 400 × 400. The
  // frame's columns 1 and 2 and rows 1 and 2 (its top 20 pixels) fall in the window.
  const Rect dst{-100, -100, 400, 400};
  for (const Flip flip : {Flip::none, Flip::horizontal}) {
    SCOPED_TRACE(flip == Flip::none ? "as it is" : "mirrored");
    show([&](Canvas& canvas) {
      canvas.drawSprite({.picture = "grid", .frame = {4, 2, 4, 4}, .dst = dst, .flip = flip});
    });
    const auto column = [flip](int i) { return flip == Flip::none ? 4 + i : 7 - i; };
    EXPECT_EQ(tester.pixelAt(0, 0), gridColor(column(1), 3));
    EXPECT_EQ(tester.pixelAt(99, 99), gridColor(column(1), 3));
    EXPECT_EQ(tester.pixelAt(100, 99), gridColor(column(2), 3));
    EXPECT_EQ(tester.pixelAt(199, 100), gridColor(column(2), 4));
    EXPECT_EQ(tester.pixelAt(0, 119), gridColor(column(1), 4));
  }
  EXPECT_EQ(resources().frames().size(), 0u);

  // A transparent column leaves what is below; a translucent one mixes by its alpha.
  addPicture(resources(), "spots", 4, 4, [](int x, int) {
    return x == 1 ? Color{0, 0, 0, 0} : x == 2 ? Color{0, 0, 255, 128} : kGreen;
  });
  show([&](Canvas& canvas) { canvas.drawSprite({.picture = "spots", .dst = dst}); }, kRed);
  EXPECT_EQ(tester.pixelAt(50, 50), kRed);
  EXPECT_TRUE(near(tester.pixelAt(150, 50), {127, 0, 128})) << describe(tester.pixelAt(150, 50));
  EXPECT_EQ(resources().frames().size(), 0u);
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

// The key of the corners picture drawn `size` square and turned by `angle`, kept by its parts.
FrameKey turnedCorners(int size, float angle) {
  return {.picture = "corners",
          .frame = {0, 0, 2, 2},
          .width = size,
          .height = size,
          .angle = angle,
          .byParts = true};
}

TEST(TurnedSprite, OneThatKeepsItsAngleIsTurnedOnceAndLooksTheSame) {
  SurfaceCanvas surface;
  constexpr float kAngle = std::numbers::pi_v<float> / 6;
  const FrameKey turned = turnedCorners(40, kAngle);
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

TEST(TurnedSprite, AWideOneTurnedOnceIsCopiedRowByRowAndLooksTheSame) {
  // Turned by an angle, a frame has a run of its own on nearly every row; one 80 pixels wide is
  // still cut into parts (a copy per row beats blending the box around it whole), its corners
  // left out.
  SurfaceCanvas surface;
  constexpr float kAngle = std::numbers::pi_v<float> / 6;
  const FrameKey turned = turnedCorners(80, kAngle);
  const auto paint = [&](Canvas& c) {
    c.drawSprite({.picture = "corners", .dst = {60, 20, 80, 80}, .angle = kAngle});
  };
  const std::vector<std::uint32_t> asDrawn = surface.draw(paint);
  const std::vector<std::uint32_t> turnedOnce = surface.draw(paint);
  ASSERT_TRUE(surface.resources().frames().contains(turned));
  const FrameTexture* frame = surface.resources().frames().frame(turned);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->cut);
  EXPECT_FALSE(frame->alphaChannel);
  int differ = 0, grey = 0;
  for (std::size_t i = 0; i < turnedOnce.size(); ++i) {
    differ += turnedOnce[i] != asDrawn[i];
    grey += turnedOnce[i] == argbOf(colors::grey);
  }
  EXPECT_LT(differ, 4 * 80);
  // Outside the turned square (6400 pixels) the grey stays, the corners of its box included.
  EXPECT_GT(grey, 200 * 120 - 6400 - 4 * 80);
  for (const std::size_t corner : {std::size_t(8 * 200 + 48), std::size_t(8 * 200 + 150),
                                   std::size_t(110 * 200 + 48), std::size_t(110 * 200 + 150)}) {
    EXPECT_EQ(turnedOnce[corner], argbOf(colors::grey)) << "pixel " << corner;
  }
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
    const FrameTexture* f = resources().frames().frame(
        {.picture = "glass", .width = 160, .height = 80, .byParts = true});
    ASSERT_TRUE(f && f->cut);
    EXPECT_EQ(f->evenTexture != nullptr, c.even);
    // Glass of one alpha lets the frame go without an alpha channel, copied only by its parts;
    // asked for otherwise, it keeps one.
    EXPECT_EQ(f->alphaChannel, !c.even);
    const FrameTexture* whole =
        resources().frames().frame({.picture = "glass", .width = 160, .height = 80});
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->alphaChannel);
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

}  // namespace
}  // namespace qm::ui

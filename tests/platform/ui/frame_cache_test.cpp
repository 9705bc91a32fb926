/*
 * Exercises the texture cache behind sprite and image drawing: which requests share an entry, when
 * entries are dropped, and how a made frame is cut into drawable parts. A request is a FrameKey
 * naming a picture, a source frame, a target size and options, and the cache answers it with a
 * texture, made on first demand. Most tests use the cache owned by the fixture's resources,
 * registering small pictures whose every pixel is known, so that sizes, byte counts and screen
 * pixels can be worked out by hand. Later tests reach the cache through a canvas or a widget tree
 * and then ask it which keys it holds.
 */
#include "sprite_fixture.h"

namespace qm::ui {
namespace {

using namespace sprite_testing;

// Adds nothing to the fixture; it only groups these tests under their own suite name. The two
// tests at the end use the base fixture directly.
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
  // Each key differs from the base in one respect, except the picture case, whose frame differs
  // too. A field left out of the key comparison would show up here as the first texture coming
  // back.
  for (const auto& [name, key] : others) {
    SCOPED_TRACE(name);
    const std::size_t before = frames.size();
    SDL_Texture* t = textureOf(frames, key);
    EXPECT_NE(t, nullptr);
    EXPECT_NE(t, first);
    // Measured against the size just before, because the lookups above have already added entries
    // of their own. A miss must add exactly one entry, and the repeated request below must find
    // it.
    EXPECT_EQ(frames.size(), before + 1);
    EXPECT_EQ(textureOf(frames, key), t);
  }
  // The base entry has to survive all the insertions: a new variant takes its place beside the old
  // ones and does not replace them.
  EXPECT_EQ(textureOf(frames, base), first);
}

TEST_F(FrameCacheTest, AFramePixelLargerOrSmallerIsTakenWhenThereAndMadeExactOtherwise) {
  FrameCache& frames = resources().frames();
  const FrameKey key{.picture = "grid", .frame = {0, 0, 4, 4}, .width = 40, .height = 40};
  const FrameTexture* made = frames.frameNear(key);
  ASSERT_NE(made, nullptr);
  // Each pair is at most one pixel from 40 in either direction, larger or smaller, and in both
  // dimensions at once. All must return the very same entry, so the size check after the loop
  // still finds one.
  for (const auto& [w, h] : {std::pair{41, 40}, {39, 41}, {40, 39}, {41, 41}}) {
    FrameKey near = key;
    near.width = w;
    near.height = h;
    EXPECT_EQ(frames.frameNear(near), made) << w << " x " << h;
  }
  EXPECT_EQ(frames.size(), 1u);
  // Two pixels off is another size; frame() always has the exact one made.
  FrameKey other = key;
  // Two pixels from 40 is outside the tolerance, so this makes a second entry.
  other.width = 42;
  EXPECT_NE(frames.frameNear(other), made);
  // 41 lies within one pixel of both 40 and 42, so a near lookup could be answered from either.
  // The exact lookup must still make its own, which gives three entries of widths 40, 42 and 41.
  other.width = 41;
  const FrameTexture* exact = frames.frame(other);
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(exact->width, 41);
  EXPECT_EQ(frames.size(), 3u);
}

TEST_F(FrameCacheTest, ClearAndANewRendererEmptyIt) {
  FrameCache& frames = resources().frames();
  const FrameKey key{.picture = "grid", .width = 24, .height = 16};
  ASSERT_NE(frames.frame(key), nullptr);
  // Four bytes a pixel: 24 × 16 × 4 = 1536.
  EXPECT_EQ(frames.bytes(), 24u * 16u * 4u);
  frames.clear();
  EXPECT_EQ(frames.size(), 0u);
  EXPECT_EQ(frames.bytes(), 0u);
  EXPECT_FALSE(frames.contains(key));

  // The frame is made again first, since the cache was just cleared and the checks after the
  // resize would otherwise pass on an empty cache.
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
  // The new picture has the same name and size, so the old key would still match. Without dropping
  // the entry, the next request would return a texture of the old pixels.
  addPicture(resources(), "grid", 12, 8, [](int, int) { return kRed; });
  EXPECT_FALSE(frames.contains({.picture = "grid"}));
  EXPECT_TRUE(frames.contains({.picture = "white"}));
  EXPECT_EQ(frames.size(), 1u);
}

TEST_F(FrameCacheTest, OverTheBudgetTheLeastRecentlyUsedGoes) {
  const std::size_t frameBytes = 8 * 8 * 4;
  // A cache of its own over the same resources, with room for exactly two frames: 8 × 8 × 4 = 256
  // bytes each, 512 in all.
  FrameCache frames(resources(), 2 * frameBytes);
  const FrameKey a{.picture = "grid", .frame = {0, 0, 4, 4}, .width = 8, .height = 8};
  const FrameKey b{.picture = "grid", .frame = {4, 0, 4, 4}, .width = 8, .height = 8};
  const FrameKey c{.picture = "grid", .frame = {8, 0, 4, 4}, .width = 8, .height = 8};
  frames.frame(a);
  frames.frame(b);
  // A hit has to renew the entry's place in the order. If only insertion counted, a would be the
  // oldest and would go instead of b.
  frames.frame(a);  // a is now more recent than b
  // The third frame brings the total to 768 bytes, so one must go to get back to 512.
  frames.frame(c);
  EXPECT_TRUE(frames.contains(a));
  EXPECT_FALSE(frames.contains(b));
  EXPECT_TRUE(frames.contains(c));
  EXPECT_EQ(frames.bytes(), 2 * frameBytes);

  // One frame larger than the whole budget is still kept, alone.
  frames.frame({.picture = "grid", .width = 120, .height = 80});
  // That frame takes 120 × 80 × 4 = 38400 bytes against a budget of 512. Both older entries go,
  // but the newest stays, because the caller has just been handed it.
  EXPECT_EQ(frames.size(), 1u);
}

// One picture to cut and the parts expected of it. The rectangles are in pixels of the made frame,
// so picture coordinates are multiplied by the scale.
struct PartsCase {
  const char* name;
  int width;  // of the picture
  int height;
  std::function<Color(int, int)> colour;
  int scale;  // device pixels per picture pixel
  // Tells two kinds of empty lists apart: when true, there is nothing to draw; when false, the
  // frame was not divided and is drawn whole.
  bool cut;
  std::vector<SDL_Rect> opaque;
  std::vector<SDL_Rect> translucent;
};

// SDL_Rect is a plain C struct without an equality operator, so the fields are compared one by
// one. Order matters, and lists of different lengths are unequal because both end iterators are
// given.
bool sameRects(const std::vector<SDL_Rect>& a, const std::vector<SDL_Rect>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const SDL_Rect& x, const SDL_Rect& y) {
                      return x.x == y.x && x.y == y.y && x.w == y.w && x.h == y.h;
                    });
}

// Used for failure messages only; an empty list gives an empty string.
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
  // In the first case a 4 × 2 picture at 32 makes a 128 × 64 frame. Columns 0 and 1 give an opaque
  // part 64 wide, column 2 gives none, and column 3 gives a translucent part starting at 96. Both
  // rows are alike and so share parts 64 high. In the second case the rows differ, which splits
  // them at y = 32. The checkerboard would need 512 single-pixel parts.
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
    // Every case reuses the name, and the first two also ask for the same 128 × 64 size. The
    // second gets its own parts only because adding a picture again drops the frames made from the
    // old one.
    addPicture(resources(), "parts", c.width, c.height, c.colour);
    const FrameTexture* f = resources().frames().frame(
        {.picture = "parts", .width = c.width * c.scale, .height = c.height * c.scale});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cut, c.cut);
    EXPECT_TRUE(sameRects(f->opaqueParts, c.opaque)) << describe(f->opaqueParts);
    EXPECT_TRUE(sameRects(f->translucentParts, c.translucent)) << describe(f->translucentParts);
  }
}

TEST_F(FrameCacheTest, AFrameDrawnByItsPartsKeepsOnlyTheBoxAroundItsOpaqueOnes) {
  // An 8 × 8 figure: opaque in columns 3 and 4 of rows 2 to 5, a shadow at half alpha in row 6,
  // transparent around; drawn four times its size.
  const Color shadow = colors::black.withAlpha(0.5f);
  addPicture(resources(), "figure", 8, 8, [&](int x, int y) {
    if (x >= 3 && x <= 4 && y >= 2 && y <= 5) return kRed;
    if (x >= 2 && x <= 5 && y == 6) return shadow;
    return colors::transparent;
  });
  FrameCache& frames = resources().frames();
  // Starts from nothing so that the byte count below is this frame's alone: (128 + 64) × 4 = 768
  // bytes, where the whole 32 × 32 frame would take 4096.
  frames.clear();
  const FrameTexture* f =
      frames.frame({.picture = "figure", .width = 32, .height = 32, .byParts = true});
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->cut);
  EXPECT_FALSE(f->alphaChannel);
  // Columns 3 and 4 times four start at x = 12 and span 8; rows 2 to 5 start at y = 8 and span 16.
  // Opaque pixels fill this box completely, which is why its texture can do without an alpha
  // channel.
  const SDL_Rect opaqueBox{12, 8, 8, 16};
  EXPECT_TRUE(SDL_RectEquals(&f->textureBox, &opaqueBox))
      << f->textureBox.x << "," << f->textureBox.y << " " << f->textureBox.w << "x"
      << f->textureBox.h;
  int w = 0, h = 0;
  SDL_QueryTexture(f->texture, nullptr, nullptr, &w, &h);
  EXPECT_EQ(h, 16);
  // The texture may be one column wider than the 8 of the box, though the byte count below takes
  // the box itself.
  EXPECT_LE(w, 9);
  // The budget counts what is kept: the opaque box and the shadow's (16 × 4).
  EXPECT_EQ(frames.bytes(), std::size_t(8 * 16 + 16 * 4) * 4);

  // Drawn, every part lands where it belongs in the frame.
  show(
      [](Canvas& canvas) {
        canvas.drawSprite({.picture = "figure", .dst = {10, 10, 32, 32}});
      },
      colors::grey);
  // The first and last pixels of the opaque box, (12, 8) and (19, 23), offset by the sprite's
  // position. The three grey checks that follow sit one pixel to its left, right and top, so a
  // part shifted by a single pixel is caught.
  EXPECT_EQ(tester.pixelAt(10 + 12, 10 + 8), kRed);
  EXPECT_EQ(tester.pixelAt(10 + 19, 10 + 23), kRed);
  EXPECT_EQ(tester.pixelAt(10 + 11, 10 + 8), colors::grey);
  EXPECT_EQ(tester.pixelAt(10 + 20, 10 + 23), colors::grey);
  EXPECT_EQ(tester.pixelAt(10 + 12, 10 + 7), colors::grey);
  // Black at half alpha over grey leaves half of each channel; the comparison is approximate
  // because blending rounds.
  const Color g = colors::grey,
              halfGrey{std::uint8_t(g.r / 2), std::uint8_t(g.g / 2), std::uint8_t(g.b / 2)};
  // The shadow covers columns 2 to 5 of row 6, so in the frame x runs from 8 to 23 and y from 24
  // to 27. These are its first and last pixels, and the check after the loop lies just past its
  // right edge.
  for (const SDL_Point at : {SDL_Point{10 + 8, 10 + 24}, SDL_Point{10 + 23, 10 + 27}}) {
    const Color got = tester.pixelAt(at.x, at.y);
    EXPECT_TRUE(near(got, halfGrey))
        << "the shadow at " << at.x << "," << at.y << ": " << sprite_testing::describe(got);
  }
  EXPECT_EQ(tester.pixelAt(10 + 24, 10 + 24), colors::grey);
}

TEST_F(FrameCacheTest, WithoutABudgetGivenItKeepsFourWindowsWorth) {
  FrameCache& frames = resources().frames();
  EXPECT_EQ(frames.budgetBytes(), FrameCache::kMinimumBudgetBytes);
  tester.setWindowSize(2400, 1600);
  // Four windows of 2400 × 1600 at four bytes a pixel, 61,440,000 bytes. The budget follows the
  // window while the cache exists; the small window before the resize gets the minimum instead.
  EXPECT_EQ(frames.budgetBytes(), std::size_t(4) * 2400 * 1600 * 4);
  // A budget given explicitly is taken as it is.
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
  // A null surface means the decoded pixels were released. The picture's entry itself remains, as
  // does the small frame made from it.
  EXPECT_EQ(res.picture(photos[0])->surface, nullptr);
  EXPECT_NE(res.picture(photos[2])->surface, nullptr);
  // The first is decoded again for a frame at another size.
  ASSERT_NE(res.frames().frame({.picture = photos[0], .width = 128, .height = 72}), nullptr);
  // The 64 × 36 frame is no help for a request of 128 × 72, so the pixels had to be read from the
  // asset again.
  EXPECT_NE(res.picture(photos[0])->surface, nullptr);
  EXPECT_EQ(res.picture(photos[0])->width, 1280);
  EXPECT_LE(res.decodedBytes(), Resources::kPixelBudgetBytes);
  ASSERT_NE(res.picture("mural")->surface, nullptr);
  show([](Canvas& canvas) {
    canvas.drawSprite({.picture = "mural", .frame = {4, 2, 1, 1}, .dst = {10, 10, 20, 20}});
  });
  // One source pixel, (4, 2), is spread over 20 × 20 from (10, 10), so (15, 15) shows its colour
  // only if the picture's pixels are still intact.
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
    // Emptied for every case, so that the lookups below tell only what this case's drawing asked
    // for.
    resources().frames().clear();
    tester.pumpWidget(testing::screenOf([&c](BuildContext&) {
      return stack({positioned(
          {.left = 8, .top = 4},
          image(c.picture, {.width = 40, .height = 20, .fit = ImageFit::fill, .tint = c.tint}))});
    }));
    // The colour is not needed; reading a pixel gets the screen drawn, and the cache is filled by
    // drawing.
    tester.pixelAt(0, 0);
    const FrameCache& frames = resources().frames();
    // A key without a width and height stands for the natural size, here 10 × 5. Exactly one of
    // the two sizes should be held, so each case checks both.
    EXPECT_EQ(frames.contains({.picture = c.picture, .overlay = c.tint}), c.stretchedAsDrawn);
    EXPECT_EQ(frames.contains({.picture = c.picture, .width = 40, .height = 20, .overlay = c.tint}),
              !c.stretchedAsDrawn);
    if (c.stretchedAsDrawn) {
      // Each picture pixel becomes a 4 × 4 block, edges included.
      for (const SDL_Point at : {SDL_Point{0, 0}, SDL_Point{9, 4}, SDL_Point{3, 2}}) {
        // The first corner of the block and, on the next line, the last. Picture pixel (9, 4)
        // covers (44, 20) to (47, 23), so smoothing at the picture's edge would change one of
        // them.
        EXPECT_EQ(tester.pixelAt(8 + 4 * at.x, 4 + 4 * at.y), gridColor(at.x, at.y));
        EXPECT_EQ(tester.pixelAt(8 + 4 * at.x + 3, 4 + 4 * at.y + 3), gridColor(at.x, at.y));
      }
    }
  }
}

TEST_F(FrameCacheTest, AtAUiScaleImagesAreCopiedFromAFrameAtTheirWindowSize) {
  // A translucent picture at a UI scale of 1.5: its frame is made once at the size it takes in
  // the window, not stretched (and blended) from its natural size on every frame.
  addPicture(resources(), "glass", 10, 5,
             [](int x, int y) { return gridColor(x, y).withAlpha(0.5f); });
  tester.setUiScale({.factor = 1.5f});
  resources().frames().clear();
  tester.pumpWidget(testing::screenOf([](BuildContext&) {
    return stack({positioned({.left = 8, .top = 4},
                             image("glass", {.width = 40, .height = 20, .fit = ImageFit::fill}))});
  }));
  tester.pixelAt(0, 0);
  const FrameCache& frames = resources().frames();
  // 40 × 20 in layout units becomes 60 × 30 window pixels at 1.5.
  EXPECT_TRUE(frames.contains({.picture = "glass", .width = 60, .height = 30}));
  EXPECT_FALSE(frames.contains({.picture = "glass"}));
}

}  // namespace
}  // namespace qm::ui

namespace qm::ui {
namespace {

using namespace sprite_testing;

TEST_F(SpriteTest, APreparedSpriteHasItsFrameMadeWhereverItLiesAndDrawsNothing) {
  // Far outside the window, as the poses of a world's pieces are before they first show.
  const SpriteDraw blended{.picture = "grid", .frame = {0, 0, 4, 4}, .dst = {-500, 900, 21, 20}};
  const SpriteDraw opaque{.picture = "grid",
                          .frame = {4, 0, 4, 4},
                          .dst = {900, -500, 16, 16},
                          .flip = Flip::horizontal,
                          .blend = Blend::opaque};
  show([&](Canvas& canvas) {
    canvas.prepareSprite(blended);
    canvas.prepareSprite(opaque);
    // Inside the window too: still nothing drawn.
    canvas.prepareSprite({.picture = "grid", .frame = {0, 4, 4, 4}, .dst = {10, 10, 30, 30}});
  });
  FrameCache& frames = resources().frames();
  // A blended sprite is looked up as a frame drawn by parts, while an opaque one is looked up
  // without that flag. Preparing must use the same key as drawing, or the prepared frame would
  // never be found.
  EXPECT_TRUE(frames.contains(
      {.picture = "grid", .frame = {0, 0, 4, 4}, .width = 21, .height = 20, .byParts = true}));
  EXPECT_TRUE(frames.contains({.picture = "grid",
                               .frame = {4, 0, 4, 4},
                               .width = 16,
                               .height = 16,
                               .flip = Flip::horizontal}));
  EXPECT_TRUE(frames.contains(
      {.picture = "grid", .frame = {0, 4, 4, 4}, .width = 30, .height = 30, .byParts = true}));
  EXPECT_EQ(frames.size(), 3u);
  // Inside the third sprite's destination, which runs from 10 to 40, yet still the background.
  EXPECT_EQ(tester.pixelAt(20, 20), colors::black);

  // Drawn later where it shows, it takes the frame made (none made anew), also a pixel wider.
  show([&](Canvas& canvas) {
    SpriteDraw shown = blended;
    // 22 wide against the 21 prepared: within the one-pixel tolerance, so the count stays at
    // three. Each picture pixel is 5.5 wide here, and (12, 12) falls in the first one.
    shown.dst = {10, 10, 22, 20};
    canvas.drawSprite(shown);
  });
  EXPECT_EQ(frames.size(), 3u);
  EXPECT_EQ(tester.pixelAt(12, 12), gridColor(0, 0));
}

TEST_F(SpriteTest, APreparedSpriteMagnifiedFarHasItsPixelRunsMadeAndNoTexture) {
  show([&](Canvas& canvas) {
    // Four pixels to 400 is a hundredfold magnification; a texture would take 640,000 bytes. The
    // sprite above, at 7.5 times, still gets a frame.
    canvas.prepareSprite({.picture = "grid", .frame = {4, 2, 4, 4}, .dst = {900, 900, 400, 400}});
  });
  EXPECT_EQ(resources().frames().size(), 0u);
  EXPECT_EQ(tester.pixelAt(20, 20), colors::black);
}

}  // namespace
}  // namespace qm::ui

/*
 * Draws whole screens through WidgetTester and checks what comes out: a PNG written to disk and
 * decoded again, the boxes and pixels left when a picture or font cannot be loaded, and the number
 * of cached text textures over repeated frames. Each test pumps a screen first, since rectangles,
 * pixels and the text cache are all read from that mounted screen. No reference image is compared,
 * so the checks are on sizes, single pixels and counts.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/ui/picture_files.h"
#include "platform/ui/resources.h"
#include "platform/ui/ui.h"
#include "platform/ui/widget_tester.h"
#include "test_screens.h"

namespace qm::ui {
namespace {

class ShowcaseScreen : public Screen {
 public:
  WidgetPtr build(BuildContext& context) override {
    // Children are listed back to front: the darkened cover fills the stack, the column lies over
    // it, and the small picture comes last.
    return stack(
        {positionedFill(image("assets/images/cover.jpg",
                              {.fit = ImageFit::cover, .tint = colors::black.withAlpha(0.38f)})),
         center(column({text("Quillmont", {.family = "Destroy", .size = 64}),
                        text("A day on the garbage mountain.\nSecond line, centred.",
                             {.size = 20, .align = TextAlign::center}),
                        sizedBox({.height = 12}),
                        textField(name, {.width = 300, .fontSize = 20, .hint = "input your name"}),
                        sizedBox({.height = 12}),
                        row({textButton("New Game", [] {}, {.fontSize = 28}),
                             outlinedButton("Simple", [] {},
                                            {.fontSize = 28,
                                             .fontFamily = "Destroy",
                                             .border = colors::white,
                                             .radius = 12,
                                             .width = 250}),
                             filledTonalButton("Quit", [] {}), elevatedButton("Buy", [] {})},
                            {.main = MainAxisAlignment::center, .spacing = 12}),
                        sizedBox({.height = 12}),
                        customPaint({.painter =
                                         [](Canvas& c, const Rect& r) {
                                           // In the 120 × 60 box the circle of radius 20 leaves 10
                                           // pixels above and below, clear of the 2-pixel outline.
                                           c.fillCircle(r.center(), 20,
                                                        colors::red.withAlpha(0.6f));
                                           c.strokeRoundedRect(r, 8, 2, colors::white);
                                         },
                                     .width = 120,
                                     .height = 60})},
                       {.main = MainAxisAlignment::center, .size = MainAxisSize::min})),
         positioned({.left = 16, .top = 16},
                    image("assets/images/block.png",
                          {.width = 64, .height = 64, .fit = ImageFit::contain}))});
    (void)context;
  }
  // Held by the screen rather than made in build, so the text outlives the widgets of any one
  // build.
  TextEditingController name{"Ann"};
};

TEST(Render, WritesAPngWithTheScreenOnIt) {
  WidgetTester tester({800, 600});
  tester.pumpWidget(std::make_unique<ShowcaseScreen>());
  const auto path = std::filesystem::path(::testing::TempDir()) / "ui_showcase.png";
  // A file left by an earlier run would satisfy the existence check below even if nothing were
  // written now.
  std::filesystem::remove(path);
  ASSERT_TRUE(tester.renderToPng(path));
  ASSERT_TRUE(std::filesystem::exists(path));
  std::string error;
  SDL_Surface* png = loadPictureFile(path.string(), error);
  ASSERT_NE(png, nullptr) << error;
  // The sampling below reads each pixel as one 32-bit value, so the format is fixed here whatever
  // the loader returned.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(png);
  ASSERT_NE(argb, nullptr);
  EXPECT_EQ(argb->w, 800);
  EXPECT_EQ(argb->h, 600);
  std::set<std::uint32_t> colours;
  // Every seventh pixel each way gives 115 × 86 = 9890 samples; a blank frame would yield a single
  // colour.
  for (int y = 0; y < argb->h; y += 7) {
    // The pitch counts bytes and may include padding, so the row offset is added before the cast
    // to 32-bit pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; x += 7) colours.insert(row[x]);
  }
  SDL_FreeSurface(argb);
  EXPECT_GT(colours.size(), 50u) << "a picture, text and buttons, not a blank frame";
}

TEST(Render, MissingPicturesAndFontsDrawNothingButLayoutGoesOn) {
  WidgetTester tester({200, 100});
  registerFontFamily("Missing", "assets/fonts/none.ttf");
  tester.pumpWidget(testing::screenOf([](BuildContext&) {
    return column({keyed("img", image("assets/images/none.png", {.width = 40, .height = 30})),
                   keyed("txt", text("abc", {.family = "Missing", .size = 20}))},
                  {.size = MainAxisSize::min});
  }));
  // The size comes from the requested width and height, as there is no picture to take it from.
  EXPECT_EQ(tester.rectOf(Finder::key("img")).size(), (Size{40, 30}));
  const Size t = tester.rectOf(Finder::key("txt")).size();
  EXPECT_GT(t.width, 20);
  EXPECT_GT(t.height, 15);
  EXPECT_EQ(tester.pixelAt(100, 10), Theme{}.surface);
}

TEST(Render, TextTexturesAreCachedAcrossFrames) {
  WidgetTester tester({200, 100});
  auto& s = tester.pumpWidget(testing::screenOf([](BuildContext&) { return text("cached"); }));
  tester.pixelAt(0, 0);
  // Counted after the first draw, so the entries that frame needs are already in the baseline.
  const std::size_t cached = tester.host().resources().textCacheSize();
  for (int i = 0; i < 5; ++i) {
    s.markNeedsBuild();
    tester.pixelAt(0, 0);
  }
  EXPECT_EQ(tester.host().resources().textCacheSize(), cached);
  // One build from the first frame plus one for each of the five marks; fewer would mean the cache
  // was not tried by fresh builds.
  EXPECT_EQ(s.builds, 6);
}

}  // namespace
}  // namespace qm::ui

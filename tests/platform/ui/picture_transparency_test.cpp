// Every picture of the game, drawn into a surface without an alpha channel (as a window on a
// 24-bit display keeps its pixels) at the window sizes players have, shows what lies below it
// wherever it is transparent, and itself wherever it is opaque: as a sprite (as it is, tinted,
// faded, mirrored, stretched, turned, clipped, magnified) and as an image (as it is, tinted,
// faded, stretched).

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/asset_paths.h"
#include "platform/ui/picture_files.h"
#include "platform/ui/ui.h"
#include "platform/ui/widget_tester.h"
#include "test_screens.h"

namespace qm::ui {
namespace {

// A colour no picture of the game has.
constexpr Color kBackground{255, 0, 255};

// A picture's alpha, with sums over rectangles: how many pixels of a box are not transparent,
// and how many are fully opaque.
class AlphaMap {
 public:
  explicit AlphaMap(SDL_Surface* argb) : width_(argb->w), height_(argb->h) {
    const auto stride = std::size_t(width_ + 1);
    visible_.assign(stride * std::size_t(height_ + 1), 0);
    opaque_.assign(visible_.size(), 0);
    for (int y = 0; y < height_; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(argb->pixels) + std::ptrdiff_t(y) * argb->pitch);
      for (int x = 0; x < width_; ++x) {
        const std::uint32_t a = row[x] >> 24;
        const std::size_t at = std::size_t(y + 1) * stride + std::size_t(x + 1);
        visible_[at] =
            (a != 0) + visible_[at - 1] + visible_[at - stride] - visible_[at - stride - 1];
        opaque_[at] =
            (a == 255) + opaque_[at - 1] + opaque_[at - stride] - opaque_[at - stride - 1];
        anyTransparent_ = anyTransparent_ || a == 0;
      }
    }
  }

  int width() const { return width_; }
  int height() const { return height_; }
  bool anyTransparent() const { return anyTransparent_; }

  // Pixels of [x0, x1) × [y0, y1) (clamped to `within`) that are not transparent.
  int visibleIn(int x0, int y0, int x1, int y1, const SDL_Rect& within) const {
    return sum(visible_, x0, y0, x1, y1, within);
  }
  // True when the whole of [x0, x1) × [y0, y1) lies in `within` and is fully opaque.
  bool opaqueAll(int x0, int y0, int x1, int y1, const SDL_Rect& within) const {
    if (x0 < within.x || y0 < within.y || x1 > within.x + within.w || y1 > within.y + within.h) {
      return false;
    }
    return sum(opaque_, x0, y0, x1, y1, within) == (x1 - x0) * (y1 - y0);
  }

 private:
  int sum(const std::vector<int>& table, int x0, int y0, int x1, int y1,
          const SDL_Rect& within) const {
    x0 = std::clamp(x0, within.x, within.x + within.w);
    x1 = std::clamp(x1, within.x, within.x + within.w);
    y0 = std::clamp(y0, within.y, within.y + within.h);
    y1 = std::clamp(y1, within.y, within.y + within.h);
    if (x1 <= x0 || y1 <= y0) return 0;
    const auto stride = std::size_t(width_ + 1);
    const auto at = [&](int x, int y) { return table[std::size_t(y) * stride + std::size_t(x)]; };
    return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
  }

  int width_;
  int height_;
  bool anyTransparent_ = false;
  std::vector<int> visible_;
  std::vector<int> opaque_;
};

struct GamePicture {
  std::string path;  // as the game names it: "assets/images/block.png"
  AlphaMap alpha;
};

// Every picture under the game's assets/images.
const std::vector<GamePicture>& gamePictures() {
  static const std::vector<GamePicture> all = [] {
    std::vector<GamePicture> found;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(assetPath("assets/images"))) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".png" || ext == ".jpg") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      const std::string path = "assets/images/" + name;
      std::string error;
      SDL_Surface* s = loadPictureFile(assetPath(path).string(), error);
      EXPECT_NE(s, nullptr) << path << ": " << error;
      if (!s) continue;
      found.push_back({path, AlphaMap(s)});
      SDL_FreeSurface(s);
    }
    return found;
  }();
  return all;
}

// How one picture is drawn, in logical pixels.
struct Drawing {
  std::string mode;
  Rect dst{};
  SDL_Rect frame{};  // in the picture's pixels
  Flip flip = Flip::none;
  float angle = 0;  // about the centre of `dst`
  std::optional<Rect> clip{};
};

// What was seen of one drawing.
struct Findings {
  int transparentChecked = 0;
  int transparentWrong = 0;
  int opaqueChecked = 0;
  int opaqueWrong = 0;
  std::string firstWrong{};
};

std::string describe(Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Looks at every window pixel: one whose neighbourhood in the picture is all transparent (or
// lies outside the drawing, or outside the clip) must show the background; one whose
// neighbourhood is all opaque must not. The neighbourhood is a device pixel and a half each way
// and a picture pixel more (two when turned): edges round to whole device pixels, and frames
// are sampled nearest-neighbour.
Findings look(const std::vector<Color>& pixels, int windowWidth, int windowHeight, float scale,
              const AlphaMap& alpha, const Drawing& d) {
  Findings f;
  const float perDeviceX = float(d.frame.w) / (d.dst.width * scale);
  const float perDeviceY = float(d.frame.h) / (d.dst.height * scale);
  const float slack = d.angle != 0 ? 2.f : 1.f;
  const float reach = 1.5f * std::max(perDeviceX, perDeviceY) + slack;
  const float c = std::cos(d.angle), s = std::sin(d.angle);
  const Point centre = d.dst.center();
  const float edgeSlack = 1.5f / scale;  // logical pixels around the clip's edges
  for (int py = 0; py < windowHeight; ++py) {
    for (int px = 0; px < windowWidth; ++px) {
      const Point p{(float(px) + 0.5f) / scale, (float(py) + 0.5f) / scale};
      bool clippedAway = false;
      if (d.clip) {
        const Rect& k = *d.clip;
        const bool outside = p.x < k.x - edgeSlack || p.x > k.right() + edgeSlack ||
                             p.y < k.y - edgeSlack || p.y > k.bottom() + edgeSlack;
        const bool inside = p.x > k.x + edgeSlack && p.x < k.right() - edgeSlack &&
                            p.y > k.y + edgeSlack && p.y < k.bottom() - edgeSlack;
        if (!outside && !inside) continue;
        clippedAway = outside;
      }
      // The picture's place under this pixel: the turn undone about the drawing's centre.
      const Point v = p - centre;
      const Point q{centre.x + v.x * c + v.y * s, centre.y - v.x * s + v.y * c};
      float u = (q.x - d.dst.x) / d.dst.width * float(d.frame.w);
      const float w = (q.y - d.dst.y) / d.dst.height * float(d.frame.h);
      if (d.flip == Flip::horizontal) u = float(d.frame.w) - u;
      const int x0 = d.frame.x + int(std::floor(u - reach));
      const int x1 = d.frame.x + int(std::floor(u + reach)) + 1;
      const int y0 = d.frame.y + int(std::floor(w - reach));
      const int y1 = d.frame.y + int(std::floor(w + reach)) + 1;
      const Color got = pixels[std::size_t(py) * std::size_t(windowWidth) + std::size_t(px)];
      const bool showsBackground =
          got.r == kBackground.r && got.g == kBackground.g && got.b == kBackground.b;
      const auto wrong = [&](const char* what) {
        if (f.firstWrong.empty()) {
          f.firstWrong = std::string(what) + " at " + std::to_string(px) + "," +
                         std::to_string(py) + ": " + describe(got);
        }
      };
      if (clippedAway || alpha.visibleIn(x0, y0, x1, y1, d.frame) == 0) {
        ++f.transparentChecked;
        if (!showsBackground) {
          ++f.transparentWrong;
          wrong("covers the background");
        }
      } else if (alpha.opaqueAll(x0, y0, x1, y1, d.frame)) {
        ++f.opaqueChecked;
        if (showsBackground) {
          ++f.opaqueWrong;
          wrong("shows the background through the picture");
        }
      }
    }
  }
  return f;
}

// A window just large enough for `d` (turned or not) and a margin, in device pixels.
Size windowFor(const Drawing& d, float scale, float margin) {
  const float c = std::abs(std::cos(d.angle)), s = std::abs(std::sin(d.angle));
  const float w = d.dst.width * c + d.dst.height * s, h = d.dst.width * s + d.dst.height * c;
  return {std::ceil((std::max(w, d.dst.width) + 2 * margin) * scale),
          std::ceil((std::max(h, d.dst.height) + 2 * margin) * scale)};
}

class PictureTransparency : public ::testing::TestWithParam<float> {
 protected:
  static constexpr int kLargestFrame = 512;
  static constexpr float kMargin = 6.37f;  // logical pixels, a fraction so edges round

  // Lays out `d` in a window of its own and returns what is seen after `paints` paints (each
  // looked at; the findings added up).
  Findings drawAndLook(const Drawing& placed, const AlphaMap& alpha,
                       const std::function<WidgetPtr(const Drawing&)>& build, int paints = 1) {
    const float scale = GetParam();
    const Size window = windowFor(placed, scale, kMargin);
    Drawing d = placed;
    // Centred in the window (logical pixels), the clip moved with it.
    const Point to{(window.width / scale - d.dst.width) / 2,
                   (window.height / scale - d.dst.height) / 2};
    const Point by{to.x - d.dst.x, to.y - d.dst.y};
    d.dst = {to.x, to.y, d.dst.width, d.dst.height};
    if (d.clip) d.clip = Rect{d.clip->x + by.x, d.clip->y + by.y, d.clip->width, d.clip->height};
    tester.setWindowSize(window.width, window.height);
    tester.pumpWidget(testing::screenOf([&build, d](BuildContext&) { return build(d); }));
    Findings all;
    for (int i = 0; i < paints; ++i) {
      const Findings f =
          look(tester.pixels(), int(window.width), int(window.height), scale, alpha, d);
      all.transparentChecked += f.transparentChecked;
      all.transparentWrong += f.transparentWrong;
      all.opaqueChecked += f.opaqueChecked;
      all.opaqueWrong += f.opaqueWrong;
      if (all.firstWrong.empty() && !f.firstWrong.empty()) {
        all.firstWrong = "paint " + std::to_string(i + 1) + ": " + f.firstWrong;
      }
    }
    tester.setRoot(nullptr);
    return all;
  }

  void SetUp() override {
    tester.setUiScale({.factor = GetParam()});
    // Wherever the layout does not reach (a fraction of a pixel at the window's edges), the
    // window's own background is the same colour.
    Theme theme;
    theme.surface = kBackground;
    tester.host().setTheme(theme);
  }

  WidgetTester tester{{64, 64}, TesterPixels::window};
};

// The background, then `paint` on top.
WidgetPtr overBackground(std::function<void(Canvas&)> paint) {
  return customPaint({.painter = [paint = std::move(paint)](Canvas& c, const Rect& r) {
    c.fillRect(r, kBackground);
    paint(c);
  }});
}

void expectRight(const Findings& f, const std::string& picture, const std::string& mode) {
  EXPECT_EQ(f.transparentWrong, 0) << picture << " " << mode << ": " << f.transparentWrong << " of "
                                   << f.transparentChecked << " pixels, first " << f.firstWrong;
  EXPECT_EQ(f.opaqueWrong, 0) << picture << " " << mode << ": " << f.opaqueWrong << " of "
                              << f.opaqueChecked << " pixels, first " << f.firstWrong;
}

TEST_P(PictureTransparency, SpritesShowWhatLiesBelowWhereThePictureIsTransparent) {
  ASSERT_FALSE(gamePictures().empty());
  int pictureChecks = 0;
  for (const GamePicture& picture : gamePictures()) {
    const AlphaMap& alpha = picture.alpha;
    // A sprite is a frame of a sheet: the larger pictures (the photographs, the worker's sheet)
    // are drawn by a corner of them.
    const SDL_Rect whole{0, 0, std::min(alpha.width(), kLargestFrame),
                         std::min(alpha.height(), kLargestFrame)};
    const float w = float(whole.w), h = float(whole.h);
    const SDL_Rect corner{0, 0, std::min(whole.w, 64), std::min(whole.h, 64)};
    struct Case {
      Drawing drawing;
      std::optional<Color> tint{};
      float opacity = 1;
      int paints = 1;
    };
    const std::vector<Case> cases = {
        {{.mode = "as it is", .dst = {0, 0, w, h}, .frame = whole}},
        {{.mode = "tinted", .dst = {0, 0, w, h}, .frame = whole}, Color{255, 170, 120}},
        {{.mode = "faded", .dst = {0, 0, w, h}, .frame = whole}, std::nullopt, 0.6f},
        {{.mode = "mirrored", .dst = {0, 0, w, h}, .frame = whole, .flip = Flip::horizontal}},
        {{.mode = "stretched", .dst = {0, 0, w * 1.3f, h * 0.8f}, .frame = whole}},
        {{.mode = "turned a right angle",
          .dst = {0, 0, w, h},
          .frame = whole,
          .angle = std::numbers::pi_v<float> / 2}},
        // Turned as drawn the first time, then from a frame turned once and kept.
        {{.mode = "turned", .dst = {0, 0, w, h}, .frame = whole, .angle = 0.5f},
         std::nullopt,
         1,
         2},
        {{.mode = "clipped", .dst = {0, 0, w, h}, .frame = whole, .clip = Rect{0, 0, w * 0.6f, h}}},
        {{.mode = "magnified",
          .dst = {0, 0, 6.f * float(corner.w), 6.f * float(corner.h)},
          .frame = corner}},
    };
    for (const Case& k : cases) {
      const Findings f = drawAndLook(
          k.drawing, alpha,
          [&](const Drawing& d) {
            return overBackground([&picture, k, d](Canvas& canvas) {
              if (d.clip) canvas.pushClip(*d.clip);
              canvas.drawSprite({.picture = picture.path,
                                 .frame = d.frame,
                                 .dst = d.dst,
                                 .flip = d.flip,
                                 .angle = d.angle,
                                 .opacity = k.opacity,
                                 .tint = k.tint});
              if (d.clip) canvas.popClip();
            });
          },
          k.paints);
      expectRight(f, picture.path, k.drawing.mode);
      pictureChecks += alpha.anyTransparent() && f.transparentChecked > 0;
    }
  }
  EXPECT_GT(pictureChecks, 0) << "no transparent pixel of any picture was looked at";
}

TEST_P(PictureTransparency, ImagesShowWhatLiesBelowWhereThePictureIsTransparent) {
  ASSERT_FALSE(gamePictures().empty());
  int pictureChecks = 0;
  for (const GamePicture& picture : gamePictures()) {
    const AlphaMap& alpha = picture.alpha;
    const float w = float(alpha.width()), h = float(alpha.height());
    const SDL_Rect whole{0, 0, alpha.width(), alpha.height()};
    struct Case {
      Drawing drawing;
      std::optional<Color> tint{};
      float opacity = 1;
    };
    const std::vector<Case> cases = {
        {{.mode = "as it is", .dst = {0, 0, w, h}, .frame = whole}},
        {{.mode = "tinted", .dst = {0, 0, w, h}, .frame = whole}, colors::black.withAlpha(0.38f)},
        {{.mode = "faded", .dst = {0, 0, w, h}, .frame = whole}, std::nullopt, 0.6f},
        {{.mode = "stretched", .dst = {0, 0, w * 1.3f, h * 0.8f}, .frame = whole}},
    };
    for (const Case& k : cases) {
      const Findings f = drawAndLook(k.drawing, alpha, [&](const Drawing& d) {
        return stack({positionedFill(overBackground([](Canvas&) {})),
                      positioned({.left = d.dst.x, .top = d.dst.y},
                                 image(picture.path, {.width = d.dst.width,
                                                      .height = d.dst.height,
                                                      .fit = ImageFit::fill,
                                                      .tint = k.tint,
                                                      .opacity = k.opacity}))});
      });
      expectRight(f, picture.path, k.drawing.mode);
      pictureChecks += alpha.anyTransparent() && f.transparentChecked > 0;
    }
  }
  EXPECT_GT(pictureChecks, 0) << "no transparent pixel of any picture was looked at";
}

// The window sizes players have: 1280 × 720, 1920 × 1080, 1366 × 768, 1000 × 700 and 800 × 450
// fit the layout at these factors.
INSTANTIATE_TEST_SUITE_P(WindowScales, PictureTransparency,
                         ::testing::Values(1.f, 1.5f, 1.0667f, 0.78f, 0.625f),
                         [](const ::testing::TestParamInfo<float>& info) {
                           const int hundredths = int(std::lround(info.param * 10000));
                           return "x" + std::to_string(hundredths);
                         });

}  // namespace
}  // namespace qm::ui

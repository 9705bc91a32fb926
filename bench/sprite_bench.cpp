// What a field frame costs to draw with SDL's software renderer (the fast path on machines
// without a GPU), at 1920 × 1080, into the pixels a window on a 24-bit X display has: no alpha
// channel (RGB888), as the window's are.
//
//   sprites_1080p_ms           one frame drawn through the canvas and its frame cache: 187 opaque
//                              135-px ground tiles cut from 16-px frames of a sheet (a ring of them
//                              lies outside the view, as streamed tiles do), then 41 blended 220-px
//                              figures from 32-px frames, half of them mirrored (target: at most
//                              1.8 ms).
//   sprites_1080p_ms_baseline  the same frame with every frame scaled (and mirrored) from its
//                              sheet by SDL_RenderCopyEx at every draw, skipping the same unseen
//                              tiles. The cached frame should be at least 8 times faster.
//   sprites_1080p_argb_ms, sprites_1080p_argb_ms_baseline
//                              the same two into a target with an alpha channel (ARGB8888), which
//                              no window here has: every copy of a frame kept as the window's
//                              pixels is then converted pixel by pixel.
//
// Each iteration is one frame, timed on its own; the first frame (which fills the cache) is drawn
// before timing. The pictures are made in memory. Like the game's own sprites, the figures have
// hard edges: every pixel fully opaque or fully transparent (a translucent pixel costs SDL's
// blender several times what an opaque one does).

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench_summary.h"
#include "platform/ui/paint.h"
#include "platform/ui/resources.h"
#include "platform/ui/theme.h"

namespace {

using Clock = std::chrono::steady_clock;
using qm::ui::Rect;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kTileFrame = 16;
constexpr float kTileSize = 135;
constexpr int kTileColumns = 17;
constexpr int kTileRows = 11;  // 17 × 11 = 187 tiles
constexpr int kFigureFrame = 32;
constexpr float kFigureSize = 220;
constexpr int kFigures = 41;
constexpr const char* kTileSheet = "bench/ground.png";
constexpr const char* kFigureSheet = "bench/walkers.png";

// A small deterministic hash: noise for the pictures, places for the figures.
std::uint32_t hash(std::uint32_t v) {
  v ^= v >> 16;
  v *= 0x7feb352dU;
  v ^= v >> 15;
  v *= 0x846ca68bU;
  v ^= v >> 16;
  return v;
}

// An ARGB8888 surface of `side` × `side` pixels coloured by `colour(x, y)`.
template <class F>
SDL_Surface* makeSheet(int side, F colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < side; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < side; ++x) row[x] = colour(x, y);
  }
  return s;
}

// Ground: 4 × 4 opaque frames of speckled earth.
SDL_Surface* groundSheet() {
  return makeSheet(4 * kTileFrame, [](int x, int y) {
    const std::uint32_t n = hash(std::uint32_t(y * 1024 + x));
    const std::uint32_t shade = 0x60 + (n & 0x1F);
    return 0xFF000000U | shade << 16 | (shade * 3 / 4) << 8 | (shade / 2);
  });
}

// Walkers: 4 × 4 frames of a figure on transparency, drawn as the game's art is: hard pixel edges
// (every pixel fully opaque or fully transparent), about half of each frame transparent. The
// legs stride differently in every frame.
SDL_Surface* walkerSheet() {
  return makeSheet(4 * kFigureFrame, [](int x, int y) -> std::uint32_t {
    const int frame = (y / kFigureFrame) * 4 + x / kFigureFrame;
    const int fx = x % kFigureFrame, fy = y % kFigureFrame;
    const int stride = frame % 4 - 2;
    const auto inside = [&](int px, int py) {
      const int hx = px - 16, hy = py - 7;
      const bool head = hx * hx + hy * hy <= 25;
      const bool body = px >= 9 && px <= 22 && py >= 12 && py <= 22;
      const bool legs = py >= 23 && py <= 30 &&
                        (std::abs(px - 12 - stride) <= 2 || std::abs(px - 19 + stride) <= 2);
      return head || body || legs;
    };
    if (!inside(fx, fy)) {
      // A one-pixel dark outline around the figure, as our sprites have.
      const bool edge =
          inside(fx - 1, fy) || inside(fx + 1, fy) || inside(fx, fy - 1) || inside(fx, fy + 1);
      return edge ? 0xFF201818U : 0;
    }
    const std::uint32_t n = hash(std::uint32_t(y * 1024 + x)) & 0x1F;
    return 0xFF000000U | (0x90 + n) << 16 | 0x40 << 8 | (0x30 + n);
  });
}

struct Sprite {
  SDL_Rect frame;
  Rect dst;
  bool mirrored;
  bool opaque;
};

// The frame to draw: ground tiles in a grid that overhangs the view, then the figures.
std::vector<Sprite> scene() {
  std::vector<Sprite> all;
  const float left = (float(kWidth) - kTileColumns * kTileSize) / 2;
  const float top = (float(kHeight) - kTileRows * kTileSize) / 2;
  for (int row = 0; row < kTileRows; ++row) {
    for (int column = 0; column < kTileColumns; ++column) {
      const int f = (row * 7 + column * 3) % 16;
      all.push_back(
          {{(f % 4) * kTileFrame, (f / 4) * kTileFrame, kTileFrame, kTileFrame},
           {left + float(column) * kTileSize, top + float(row) * kTileSize, kTileSize, kTileSize},
           false,
           true});
    }
  }
  for (int i = 0; i < kFigures; ++i) {
    const int f = i % 16;
    const float x = float(hash(std::uint32_t(2 * i)) % 17000) / 10.f;
    const float y = float(hash(std::uint32_t(2 * i + 1)) % 8600) / 10.f;
    all.push_back({{(f % 4) * kFigureFrame, (f / 4) * kFigureFrame, kFigureFrame, kFigureFrame},
                   {x, y, kFigureSize, kFigureSize},
                   i % 2 == 1,
                   false});
  }
  return all;
}

// Per-frame times in milliseconds, per benchmark, over the whole run.
std::map<std::string, std::vector<double>>& samples() {
  static std::map<std::string, std::vector<double>> all;
  return all;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A 1920 × 1080 drawing surface of `format` with SDL's software renderer and the two sheets.
class Stage {
 public:
  explicit Stage(std::uint32_t format) {
    // No display is needed: the renderer draws into memory.
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error_ = std::string("SDL_Init: ") + SDL_GetError();
      return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    SDL_Surface* ground = groundSheet();
    SDL_Surface* walkers = walkerSheet();
    if (!renderer_ || !ground || !walkers) {
      error_ = std::string("cannot make the drawing surface: ") + SDL_GetError();
      return;
    }
    resources_.registerPicture(kTileSheet, ground);
    resources_.registerPicture(kFigureSheet, walkers);
    resources_.setRenderer(renderer_);
    groundTexture_ = SDL_CreateTextureFromSurface(renderer_, ground);
    walkerTexture_ = SDL_CreateTextureFromSurface(renderer_, walkers);
    SDL_FreeSurface(ground);
    SDL_FreeSurface(walkers);
    for (SDL_Texture* t : {groundTexture_, walkerTexture_})
      SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  }
  ~Stage() {
    SDL_DestroyTexture(groundTexture_);
    SDL_DestroyTexture(walkerTexture_);
    resources_.setRenderer(nullptr);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    SDL_Quit();
  }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  const std::string& error() const { return error_; }

  // One frame through the canvas: frames come from the cache at their on-screen size.
  void drawCached(const std::vector<Sprite>& sprites) {
    qm::ui::Canvas canvas(renderer_, resources_, theme_);
    for (const Sprite& s : sprites) {
      canvas.drawSprite({.picture = s.opaque ? kTileSheet : kFigureSheet,
                         .frame = s.frame,
                         .dst = s.dst,
                         .flip = s.mirrored ? qm::ui::Flip::horizontal : qm::ui::Flip::none,
                         .blend = s.opaque ? qm::ui::Blend::opaque : qm::ui::Blend::blended});
    }
    SDL_RenderFlush(renderer_);
  }

  // The same frame scaled from the sheets at every draw.
  void drawScaledEveryFrame(const std::vector<Sprite>& sprites) {
    const Rect view{0, 0, float(kWidth), float(kHeight)};
    for (const Sprite& s : sprites) {
      if (s.dst.intersect(view).empty()) continue;
      SDL_Texture* t = s.opaque ? groundTexture_ : walkerTexture_;
      SDL_SetTextureBlendMode(t, s.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      const SDL_FRect dst{s.dst.x, s.dst.y, s.dst.width, s.dst.height};
      SDL_RenderCopyExF(renderer_, t, &s.frame, &dst, 0, nullptr,
                        s.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    SDL_RenderFlush(renderer_);
  }

 private:
  std::string error_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  qm::ui::Resources resources_;
  qm::ui::Theme theme_;
  SDL_Texture* groundTexture_ = nullptr;
  SDL_Texture* walkerTexture_ = nullptr;
};

template <class Draw>
void timeFrames(benchmark::State& state, const char* name, std::uint32_t format, Draw draw) {
  Stage stage(format);
  if (!stage.error().empty()) {
    state.SkipWithError(stage.error().c_str());
    return;
  }
  const std::vector<Sprite> sprites = scene();
  draw(stage, sprites);  // the first frame fills the cache
  auto& times = samples()[name];
  for (auto _ : state) {
    const auto start = Clock::now();
    draw(stage, sprites);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.SetIterationTime(ms / 1e3);
    times.push_back(ms);
  }
}

// The window's pixels.
constexpr std::uint32_t kWindowFormat = SDL_PIXELFORMAT_RGB888;

void sprites_1080p_ms(benchmark::State& state) {
  timeFrames(state, "sprites_1080p_ms", kWindowFormat,
             [](Stage& s, const std::vector<Sprite>& v) { s.drawCached(v); });
}
BENCHMARK(sprites_1080p_ms)->UseManualTime()->Unit(benchmark::kMillisecond);

void sprites_1080p_ms_baseline(benchmark::State& state) {
  timeFrames(state, "sprites_1080p_ms_baseline", kWindowFormat,
             [](Stage& s, const std::vector<Sprite>& v) { s.drawScaledEveryFrame(v); });
}
BENCHMARK(sprites_1080p_ms_baseline)->UseManualTime()->Unit(benchmark::kMillisecond);

void sprites_1080p_argb_ms(benchmark::State& state) {
  timeFrames(state, "sprites_1080p_argb_ms", SDL_PIXELFORMAT_ARGB8888,
             [](Stage& s, const std::vector<Sprite>& v) { s.drawCached(v); });
}
BENCHMARK(sprites_1080p_argb_ms)->UseManualTime()->Unit(benchmark::kMillisecond);

void sprites_1080p_argb_ms_baseline(benchmark::State& state) {
  timeFrames(state, "sprites_1080p_argb_ms_baseline", SDL_PIXELFORMAT_ARGB8888,
             [](Stage& s, const std::vector<Sprite>& v) { s.drawScaledEveryFrame(v); });
}
BENCHMARK(sprites_1080p_argb_ms_baseline)->UseManualTime()->Unit(benchmark::kMillisecond);

// The median of one benchmark's frames and its speed-up over its baseline, when they ran.
void printPair(const std::string& name, const char* target, const char* what) {
  const auto cached = samples().find(name);
  const auto baseline = samples().find(name + "_baseline");
  if (cached == samples().end()) return;  // filtered out of this run
  const double ms = median(cached->second);
  std::printf("%s: %.3f  (median of %zu frames through the frame cache, %s%s)\n", name.c_str(), ms,
              cached->second.size(), what, target);
  if (baseline != samples().end() && ms > 0) {
    const double base = median(baseline->second);
    const std::string speedup = name.substr(0, name.size() - 3) + "_speedup";
    std::printf(
        "%s_baseline: %.3f  (median of %zu frames scaled at every draw)\n"
        "%s: %.1f  (baseline / cached%s)\n",
        name.c_str(), base, baseline->second.size(), speedup.c_str(), base / ms,
        *target ? "; target >= 8" : "");
  }
}

void printSummary() {
  std::printf("\n");
  printPair("sprites_1080p_ms", "; target <= 1.8", "into the window's pixels");
  printPair("sprites_1080p_argb_ms", "", "into pixels with an alpha channel");
}

[[maybe_unused]] const bool kSummaryAdded = qm::bench::addSummary(printSummary);

}  // namespace

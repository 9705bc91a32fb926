#include "platform/ui/frame_pixels.h"

#include <algorithm>
#include <cmath>

namespace qm::ui {

void layColourOver(SDL_Surface* s, Color c) {
  const float a = float(c.a) / 255.f;
  const float tr = float(c.r) * a, tg = float(c.g) * a, tb = float(c.b) * a;
  for (int y = 0; y < s->h; ++y) {
    std::uint32_t* row = pixelRow(s, y);
    for (int x = 0; x < s->w; ++x) {
      const std::uint32_t p = row[x];
      const auto mix = [&](int shift, float add) {
        return std::uint32_t(float((p >> shift) & 0xFF) * (1 - a) + add + 0.5f) << shift;
      };
      row[x] = (p & 0xFF000000u) | mix(16, tr) | mix(8, tg) | mix(0, tb);
    }
  }
}

void mirrorRows(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) std::reverse(pixelRow(s, y), pixelRow(s, y) + s->w);
}

SDL_Surface* turnedByQuarters(SDL_Surface* s, int quarterTurns) {
  const bool swapped = quarterTurns % 2 == 1;
  const int w = swapped ? s->h : s->w, h = swapped ? s->w : s->h;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_LockSurface(out);
  for (int y = 0; y < s->h; ++y) {
    const std::uint32_t* from = pixelRow(s, y);
    for (int x = 0; x < s->w; ++x) {
      // Where pixel (x, y) lands after the turn (y grows downward, so clockwise is x -> -y).
      int tx = x, ty = y;
      switch (quarterTurns) {
        case 1:
          tx = s->h - 1 - y;
          ty = x;
          break;
        case 2:
          tx = s->w - 1 - x;
          ty = s->h - 1 - y;
          break;
        default:
          tx = y;
          ty = s->w - 1 - x;
          break;
      }
      pixelRow(out, ty)[tx] = from[x];
    }
  }
  SDL_UnlockSurface(out);
  return out;
}

SDL_Surface* turnedByAngle(SDL_Surface* s, float angle) {
  const double c = std::cos(double(angle)), sn = std::sin(double(angle));
  // A hair less, so that a box that is whole to within rounding is not a pixel wider.
  const int w = int(std::ceil(std::abs(s->w * c) + std::abs(s->h * sn) - 1e-6));
  const int h = int(std::ceil(std::abs(s->w * sn) + std::abs(s->h * c) - 1e-6));
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_LockSurface(out);
  for (int y = 0; y < h; ++y) {
    std::uint32_t* to = pixelRow(out, y);
    const double dy = y + 0.5 - h / 2.0;
    for (int x = 0; x < w; ++x) {
      // Where the pixel's centre comes from: the turn undone, about the centres of both.
      const double dx = x + 0.5 - w / 2.0;
      const double fx = dx * c + dy * sn + s->w / 2.0, fy = dy * c - dx * sn + s->h / 2.0;
      if (fx < 0 || fy < 0 || fx >= s->w || fy >= s->h) continue;
      to[x] = pixelRow(s, int(fy))[int(fx)];
    }
  }
  SDL_UnlockSurface(out);
  return out;
}

}  // namespace qm::ui

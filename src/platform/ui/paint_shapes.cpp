// The canvas's fills, outlines, lines and texture copies.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/ui/paint.h"
#include "platform/ui/resources.h"

namespace qm::ui {

void Canvas::setColor(Color c) {
  const auto a = std::uint8_t(std::lround(float(c.a) * opacity_));
  SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, a);
}

void Canvas::fillDeviceSpans(const std::vector<SDL_FRect>& spans, Color c) {
  if (spans.empty() || float(c.a) * opacity_ < 0.5f) return;
  const auto alpha = std::uint8_t(std::lround(float(c.a) * opacity_));
  if (alpha < 255 && blendDeviceSpans(spans, c, alpha)) return;
  setColor(c);
  SDL_RenderFillRectsF(renderer_, spans.data(), int(spans.size()));
}

namespace {

// Below this many pixels a blended fill costs no more than copying the colour's texture (a
// copy call costs about as much as blending thirty pixels).
constexpr float kTexturedBlendArea = 2048;
// The texture of a colour is this many rows high; taller areas are copied in bands.
constexpr int kSolidBand = 64;

}  // namespace

bool Canvas::blendDeviceSpans(const std::vector<SDL_FRect>& spans, Color c, std::uint8_t alpha) {
  float area = 0;
  for (const SDL_FRect& s : spans) area += s.w * s.h;
  if (area < kTexturedBlendArea) return false;
  // Whole pixels as the renderer takes a filled rectangle's, and only what can show.
  const SDL_Rect view = deviceView();
  std::vector<SDL_Rect>& rects = blendRects_;
  rects.clear();
  int width = 0;
  for (const SDL_FRect& s : spans) {
    const SDL_Rect r{int(s.x), int(s.y), std::max(int(s.w), 1), std::max(int(s.h), 1)};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&r, &view, &shown)) continue;
    rects.push_back(shown);
    width = std::max(width, shown.w);
  }
  if (rects.empty()) return true;
  SDL_Texture* texture = resources_.solidTexture(c, width, kSolidBand);
  if (!texture) return false;
  SDL_SetTextureAlphaMod(texture, alpha);
  for (const SDL_Rect& r : rects) {
    for (int y = 0; y < r.h; y += kSolidBand) {
      const int h = std::min(kSolidBand, r.h - y);
      const SDL_Rect from{0, 0, r.w, h};
      const SDL_Rect to{r.x, r.y + y, r.w, h};
      SDL_RenderCopy(renderer_, texture, &from, &to);
    }
  }
  return true;
}

void Canvas::fillRect(const Rect& r, Color c) {
  const Rect d = toDevice(r);
  if (d.empty()) return;
  spans_.assign(1, SDL_FRect{d.x, d.y, d.width, d.height});
  fillDeviceSpans(spans_, c);
}

void Canvas::strokeRect(const Rect& r, float width, Color c) {
  strokeRoundedRect(r, 0, width, c);
}

namespace {

constexpr std::size_t kNone = std::size_t(-1);

// The horizontal inset of a rounded corner `radius` wide at a row `dy` rows into the corner
// (measured from the corner's outer edge, at the pixel's centre).
float cornerInset(float radius, float dy) {
  if (radius <= 0) return 0;
  const float y = radius - dy;  // distance from the corner circle's centre line
  if (y <= 0) return 0;
  return radius - std::sqrt(std::max(0.f, radius * radius - y * y));
}

// Adds the one-row span {x, y, w} to `out`, as more height of out[last] when that is the same
// span on the row above: rows of one width are filled or copied as one rectangle.
void addRow(std::vector<SDL_FRect>& out, std::size_t& last, float x, float y, float w) {
  if (last != kNone && out[last].x == x && out[last].w == w && out[last].y + out[last].h == y) {
    out[last].h += 1;
    return;
  }
  last = out.size();
  out.push_back({x, y, w, 1});
}

// Rows of a rounded rectangle in device pixels: one span per run of rows of one width inside the
// corners, one block for the straight middle.
void roundedSpans(const Rect& d, float radius, std::vector<SDL_FRect>& out) {
  const float top = std::round(d.y), bottom = std::round(d.bottom());
  const float left = std::round(d.x), right = std::round(d.right());
  radius = std::min(radius, std::min(right - left, bottom - top) / 2);
  if (right <= left || bottom <= top) return;
  const float r = std::max(0.f, std::round(radius));
  std::size_t last = kNone;
  for (float y = top; y < bottom; ++y) {
    const float fromTop = y - top + 0.5f, fromBottom = bottom - y - 0.5f;
    const float dy = std::min(fromTop, fromBottom);
    if (dy >= r) {
      // The straight middle: one block down to where the bottom corners start.
      const float end = bottom - r;
      last = out.size();
      out.push_back({left, y, right - left, end - y});
      y = end - 1;
      continue;
    }
    const float inset = std::round(cornerInset(r, dy));
    addRow(out, last, left + inset, y, right - left - 2 * inset);
  }
}

// Each row's span [first, second) of `spans` (as roundedSpans makes them), from row `top` on;
// rows without one are left as they are.
void spansByRow(const std::vector<SDL_FRect>& spans, int top,
                std::vector<std::pair<float, float>>& rows) {
  for (const SDL_FRect& s : spans) {
    for (int y = int(s.y); y < int(s.y + s.h); ++y) {
      const int i = y - top;
      if (i >= 0 && std::size_t(i) < rows.size()) rows[std::size_t(i)] = {s.x, s.x + s.w};
    }
  }
}

}  // namespace

void Canvas::fillRoundedRect(const Rect& r, float radius, Color c) {
  const Rect d = toDevice(r);
  if (!showsAny(d)) return;
  spans_.clear();
  roundedSpans(d, radius * scale_, spans_);
  fillDeviceSpans(spans_, c);
}

void Canvas::strokeRoundedRect(const Rect& r, float radius, float width, Color c) {
  const Rect d = toDevice(r);
  if (!showsAny(d)) return;
  const float w = std::max(1.f, std::round(width * scale_));
  const float rad = radius * scale_;
  std::vector<SDL_FRect>& outer = spans_;
  outer.clear();
  roundedSpans(d, rad, outer);
  const Rect in{d.x + w, d.y + w, d.width - 2 * w, d.height - 2 * w};
  if (in.empty() || outer.empty()) {
    fillDeviceSpans(outer, c);
    return;
  }
  innerSpans_.clear();
  roundedSpans(in, std::max(0.f, rad - w), innerSpans_);
  // Each outer row less the inner row, if any, on it: the ring, rows of one width merged.
  const int top = int(outer.front().y);
  const int rows = int(outer.back().y + outer.back().h) - top;
  constexpr std::pair<float, float> kNoRow{0, -1};
  innerRows_.assign(std::size_t(std::max(rows, 0)), kNoRow);
  spansByRow(innerSpans_, top, innerRows_);
  std::vector<SDL_FRect>& ring = ringSpans_;
  ring.clear();
  std::size_t lastLeft = kNone, lastRight = kNone, lastWhole = kNone;
  for (const SDL_FRect& s : outer) {
    for (float y = s.y; y < s.y + s.h; ++y) {
      const auto [il, ir] = innerRows_[std::size_t(int(y) - top)];
      if (ir < il) {
        addRow(ring, lastWhole, s.x, y, s.w);
        continue;
      }
      if (il > s.x) addRow(ring, lastLeft, s.x, y, il - s.x);
      if (s.x + s.w > ir) addRow(ring, lastRight, ir, y, s.x + s.w - ir);
    }
  }
  fillDeviceSpans(ring, c);
}

void Canvas::fillCircle(Point center, float radius, Color c) {
  fillRoundedRect({center.x - radius, center.y - radius, 2 * radius, 2 * radius}, radius, c);
}

void Canvas::strokeCircle(Point center, float radius, float width, Color c) {
  strokeRoundedRect({center.x - radius, center.y - radius, 2 * radius, 2 * radius}, radius, width,
                    c);
}

void Canvas::drawLine(Point from, Point to, Color c) {
  const Point a = toDevice(from), b = toDevice(to);
  setColor(c);
  SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
}

void Canvas::drawTexture(SDL_Texture* texture, const SDL_Rect* src, const Rect& dst, float alpha,
                         Color modulate) {
  if (!texture) return;
  const float a = std::clamp(alpha * opacity_, 0.f, 1.f);
  if (a <= 0.002f) return;
  const Rect d = toDevice(dst);
  if (d.empty()) return;
  SDL_SetTextureAlphaMod(texture, std::uint8_t(std::lround(a * 255)));
  SDL_SetTextureColorMod(texture, modulate.r, modulate.g, modulate.b);
  const SDL_FRect fr{d.x, d.y, d.width, d.height};
  SDL_RenderCopyF(renderer_, texture, src, &fr);
}

}  // namespace qm::ui

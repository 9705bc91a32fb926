#include "platform/ui/paint.h"

#include <cassert>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/ui/resources.h"
#include "platform/ui/widgets_internal.h"

namespace qm::ui {

Canvas::Canvas(SDL_Renderer* renderer, Resources& resources, const Theme& theme, float uiScale)
    : renderer_(renderer), resources_(resources), theme_(theme), scale_(uiScale) {
  SDL_RenderSetClipRect(renderer_, nullptr);
}

Canvas::~Canvas() {
  assert(opacityStack_.empty() && transformStack_.empty() && clipStack_.empty() &&
         "Canvas: a push without its pop");
  SDL_RenderSetClipRect(renderer_, nullptr);
}

Point Canvas::toDevice(Point p) const {
  return {p.x * scale_ + translate_.x, p.y * scale_ + translate_.y};
}

Rect Canvas::toDevice(const Rect& r) const {
  const Point o = toDevice(r.origin());
  return {o.x, o.y, r.width * scale_, r.height * scale_};
}

SDL_Rect Canvas::deviceView() const {
  SDL_Rect view{0, 0, 0, 0};
  SDL_GetRendererOutputSize(renderer_, &view.w, &view.h);
  if (clip_ && !SDL_IntersectRect(&view, &*clip_, &view)) view = {0, 0, 0, 0};
  return view;
}

bool Canvas::liesInsideOutput(const Rect& device) const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
  // The software renderer truncates a copy's place and size to whole pixels.
  const int x = int(device.x), y = int(device.y);
  return device.x >= 0 && device.y >= 0 && x + int(device.width) <= w &&
         y + int(device.height) <= h;
}

bool Canvas::showsAny(const Rect& device) const {
  const SDL_Rect v = deviceView();
  return device.x < float(v.x + v.w) && device.right() > float(v.x) &&
         device.y < float(v.y + v.h) && device.bottom() > float(v.y);
}

Rect Canvas::visibleRect() const {
  const SDL_Rect v = deviceView();
  return {(float(v.x) - translate_.x) / scale_, (float(v.y) - translate_.y) / scale_,
          float(v.w) / scale_, float(v.h) / scale_};
}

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
  fillDeviceSpans({SDL_FRect{d.x, d.y, d.width, d.height}}, c);
}

void Canvas::strokeRect(const Rect& r, float width, Color c) {
  strokeRoundedRect(r, 0, width, c);
}

namespace {

// The horizontal inset of a rounded corner `radius` wide at a row `dy` rows into the corner
// (measured from the corner's outer edge, at the pixel's centre).
float cornerInset(float radius, float dy) {
  if (radius <= 0) return 0;
  const float y = radius - dy;  // distance from the corner circle's centre line
  if (y <= 0) return 0;
  return radius - std::sqrt(std::max(0.f, radius * radius - y * y));
}

// Rows of a rounded rectangle in device pixels: one span per row inside the corners, one block
// for the straight middle.
void roundedSpans(const Rect& d, float radius, std::vector<SDL_FRect>& out) {
  const float top = std::round(d.y), bottom = std::round(d.bottom());
  const float left = std::round(d.x), right = std::round(d.right());
  radius = std::min(radius, std::min(right - left, bottom - top) / 2);
  if (right <= left || bottom <= top) return;
  const float r = std::max(0.f, std::round(radius));
  for (float y = top; y < bottom; ++y) {
    const float fromTop = y - top + 0.5f, fromBottom = bottom - y - 0.5f;
    const float dy = std::min(fromTop, fromBottom);
    if (dy >= r) {
      // The straight middle: one block down to where the bottom corners start.
      const float end = bottom - r;
      out.push_back({left, y, right - left, end - y});
      y = end - 1;
      continue;
    }
    const float inset = std::round(cornerInset(r, dy));
    out.push_back({left + inset, y, right - left - 2 * inset, 1});
  }
}

}  // namespace

void Canvas::fillRoundedRect(const Rect& r, float radius, Color c) {
  const Rect d = toDevice(r);
  if (!showsAny(d)) return;
  std::vector<SDL_FRect> spans;
  roundedSpans(d, radius * scale_, spans);
  fillDeviceSpans(spans, c);
}

void Canvas::strokeRoundedRect(const Rect& r, float radius, float width, Color c) {
  const Rect d = toDevice(r);
  if (!showsAny(d)) return;
  const float w = std::max(1.f, std::round(width * scale_));
  const float rad = radius * scale_;
  std::vector<SDL_FRect> outer, inner;
  roundedSpans(d, rad, outer);
  const Rect in{d.x + w, d.y + w, d.width - 2 * w, d.height - 2 * w};
  if (in.empty()) {
    fillDeviceSpans(outer, c);
    return;
  }
  roundedSpans(in, std::max(0.f, rad - w), inner);
  // Expand both into one span per row, then keep the parts of each outer row outside the inner.
  auto perRow = [](const std::vector<SDL_FRect>& spans) {
    std::map<int, std::pair<float, float>> rows;
    for (const SDL_FRect& s : spans) {
      for (float y = s.y; y < s.y + s.h; ++y) rows[int(y)] = {s.x, s.x + s.w};
    }
    return rows;
  };
  const auto innerRows = perRow(inner);
  std::vector<SDL_FRect> ring;
  for (const SDL_FRect& s : outer) {
    for (float y = s.y; y < s.y + s.h; ++y) {
      auto it = innerRows.find(int(y));
      if (it == innerRows.end()) {
        ring.push_back({s.x, y, s.w, 1});
        continue;
      }
      const auto [il, ir] = it->second;
      if (il > s.x) ring.push_back({s.x, y, il - s.x, 1});
      if (s.x + s.w > ir) ring.push_back({ir, y, s.x + s.w - ir, 1});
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

namespace {

// Device edges round the same way wherever they lie (std::round would send −0.5 and 0.5 apart),
// so the right edge of one tile is exactly the left edge of the next.
int roundEdge(float v) {
  return int(std::floor(v + 0.5f));
}

// Frames larger than this are scaled at draw time instead of cached at their on-screen size.
constexpr int kMaxCachedSide = 4096;
// A sprite drawn at least this many times its frame's size, over at least this many pixels (a
// texture of a quarter megabyte), is drawn as rectangles of its frame's pixels.
constexpr int kMagnification = 6;
constexpr std::int64_t kMagnifiedArea = 256 * 256;

}  // namespace

void Canvas::drawSprite(const SpriteDraw& sprite) {
  const float alpha = std::clamp(sprite.opacity * opacity_, 0.f, 1.f);
  if (alpha <= 0.002f || sprite.dst.empty()) return;
  // A turn by a whole number of right angles (ground tiles, arrows pointing along an axis) is
  // made once in the cached frame: the sprite is then copied like an unturned one, whose edges
  // round exactly as its neighbours' do.
  Rect box = sprite.dst;
  float angle = sprite.angle;
  int quarterTurns = 0;
  constexpr float kQuarter = 1.5707963267948966f;
  if (const float q = std::round(angle / kQuarter);
      angle != 0 && std::abs(angle - q * kQuarter) < 1e-4f) {
    quarterTurns = ((int(q) % 4) + 4) % 4;
    const Point pivot = sprite.pivot.value_or(sprite.dst.center());
    const Point v = sprite.dst.center() - pivot;
    // The centre turns about the pivot; the sides swap on odd turns.
    const Point turnedV = quarterTurns == 0   ? v
                          : quarterTurns == 1 ? Point{-v.y, v.x}
                          : quarterTurns == 2 ? Point{-v.x, -v.y}
                                              : Point{v.y, -v.x};
    const Point c = pivot + turnedV;
    const bool swapped = quarterTurns % 2 == 1;
    const float w = swapped ? box.height : box.width, h = swapped ? box.width : box.height;
    box = {c.x - w / 2, c.y - h / 2, w, h};
    angle = 0;
  }
  const Rect d = toDevice(box);
  const int left = roundEdge(d.x), top = roundEdge(d.y);
  const SDL_Rect dst{left, top, roundEdge(d.right()) - left, roundEdge(d.bottom()) - top};
  if (dst.w <= 0 || dst.h <= 0) return;

  // Never make or draw a frame that lies wholly outside the view (for a turned one: its bounds).
  const bool turned = angle != 0;
  const Point pivot = toDevice(sprite.pivot.value_or(sprite.dst.center()));
  SDL_Rect bounds = dst;
  if (turned) {
    const float c = std::cos(angle), s = std::sin(angle);
    float minX = kInfinity, minY = kInfinity, maxX = -kInfinity, maxY = -kInfinity;
    for (const Point corner :
         {Point{float(dst.x), float(dst.y)}, Point{float(dst.x + dst.w), float(dst.y)},
          Point{float(dst.x), float(dst.y + dst.h)},
          Point{float(dst.x + dst.w), float(dst.y + dst.h)}}) {
      const Point v = corner - pivot;
      const float x = pivot.x + v.x * c - v.y * s, y = pivot.y + v.x * s + v.y * c;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
    bounds = {int(std::floor(minX)), int(std::floor(minY)), 0, 0};
    bounds.w = int(std::ceil(maxX)) - bounds.x;
    bounds.h = int(std::ceil(maxY)) - bounds.y;
  }
  const SDL_Rect view = deviceView();
  if (!SDL_HasIntersection(&bounds, &view)) return;

  if (!turned && quarterTurns == 0 && drawMagnified(sprite, dst, alpha)) return;

  FrameKey key{.picture = sprite.picture,
               .frame = sprite.frame,
               .flip = sprite.flip,
               .quarterTurns = quarterTurns};
  const bool cachedAtSize = dst.w <= kMaxCachedSide && dst.h <= kMaxCachedSide;
  if (cachedAtSize) {
    key.width = dst.w;
    key.height = dst.h;
  }
  if (turned && cachedAtSize) {
    // Turned once and kept while the sprite keeps its angle, then copied like an unturned one,
    // centred where the destination's centre turns to.
    FrameKey turnedKey = key;
    constexpr float kTurn = 6.283185307179586f;
    turnedKey.angle = std::fmod(angle, kTurn);
    if (turnedKey.angle < 0) turnedKey.angle += kTurn;
    if (const FrameTexture* frame = resources_.frames().frame(turnedKey)) {
      const Point v =
          Point{float(dst.x) + float(dst.w) / 2, float(dst.y) + float(dst.h) / 2} - pivot;
      const float c = std::cos(angle), s = std::sin(angle);
      const Point centre{pivot.x + v.x * c - v.y * s, pivot.y + v.x * s + v.y * c};
      const SDL_Point at{roundEdge(centre.x - float(frame->width) / 2),
                         roundEdge(centre.y - float(frame->height) / 2)};
      copyFrame(*frame, at, alpha, sprite.tint, Blend::blended);
      return;
    }
  }
  // A blended sprite takes a frame a pixel larger or smaller that is there already rather than
  // have one made for each size its edges round to as it moves.
  const bool nearWillDo = sprite.blend == Blend::blended && !turned && cachedAtSize;
  // Scaled or turned as it is drawn, the frame is copied whole: it needs its alpha.
  key.keepAlpha = turned || !cachedAtSize;
  const FrameTexture* frame =
      nearWillDo ? resources_.frames().frameNear(key) : resources_.frames().frame(key);
  if (!frame) return;
  if (!turned && cachedAtSize) {
    copyFrame(*frame, {dst.x, dst.y}, alpha, sprite.tint, sprite.blend);
    return;
  }
  SDL_Texture* texture = frame->texture;
  SDL_SetTextureAlphaMod(texture, std::uint8_t(std::lround(alpha * 255)));
  const Color tint = sprite.tint.value_or(colors::white);
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  // A fading opaque sprite still has to show what is below it.
  const bool blend = sprite.blend == Blend::blended || alpha < 1;
  SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  const SDL_Rect whole = frame->whole();
  if (!turned) {
    SDL_RenderCopy(renderer_, texture, &whole, &dst);
    return;
  }
  const SDL_FRect fdst{float(dst.x), float(dst.y), float(dst.w), float(dst.h)};
  const SDL_FPoint center{pivot.x - fdst.x, pivot.y - fdst.y};
  // A right angle given in float radians comes out a hair off 90°; snapped to a ten-thousandth of
  // a degree it takes SDL's exact (and faster) right-angle path.
  constexpr double kDegreesPerRadian = 57.29577951308232;
  const double degrees = std::round(double(angle) * kDegreesPerRadian * 1e4) / 1e4;
  SDL_RenderCopyExF(renderer_, texture, &whole, &fdst, degrees, &center, SDL_FLIP_NONE);
}

bool Canvas::drawMagnified(const SpriteDraw& sprite, const SDL_Rect& dst, float alpha) {
  if (std::int64_t(dst.w) * dst.h < kMagnifiedArea) return false;
  SDL_Rect frame = sprite.frame;
  if (frame.w <= 0 || frame.h <= 0) {
    const Picture* picture = resources_.picture(sprite.picture);
    if (!picture) return false;
    frame = {0, 0, picture->width, picture->height};
  }
  if (dst.w < kMagnification * frame.w || dst.h < kMagnification * frame.h) return false;
  const std::vector<PixelRun>* runs = resources_.frames().pixelRuns(sprite.picture, frame);
  if (!runs) return true;  // as any picture that cannot be loaded: nothing drawn
  const float sx = float(dst.w) / float(frame.w), sy = float(dst.h) / float(frame.h);
  const Color tint = sprite.tint.value_or(colors::white);
  const bool mirrored = sprite.flip == Flip::horizontal;
  const SDL_Rect view = deviceView();
  // Each edge of the frame's pixel grid lands on one screen column or row, the same for the runs
  // on either side of it, as a nearest-neighbour scaling would place it.
  const auto column = [&](int x) { return dst.x + roundEdge(float(x) * sx); };
  const auto row = [&](int y) { return dst.y + roundEdge(float(y) * sy); };
  // The runs come colour by colour: each colour is one fill of all its rectangles.
  std::vector<SDL_Rect>& rects = magnifiedRects_;
  for (std::size_t i = 0; i < runs->size();) {
    const Color color = (*runs)[i].color;
    rects.clear();
    for (; i < runs->size() && (*runs)[i].color == color; ++i) {
      const PixelRun& run = (*runs)[i];
      const int left = column(mirrored ? frame.w - run.right : run.left);
      const int right = column(mirrored ? frame.w - run.left : run.right);
      const SDL_Rect r{left, row(run.top), right - left, row(run.bottom) - row(run.top)};
      if (r.w > 0 && r.h > 0 && SDL_HasIntersection(&r, &view)) rects.push_back(r);
    }
    const auto a = std::uint8_t(std::lround(float(color.a) * alpha));
    if (a == 0 || rects.empty()) continue;
    SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, std::uint8_t(color.r * tint.r / 255),
                           std::uint8_t(color.g * tint.g / 255),
                           std::uint8_t(color.b * tint.b / 255), a);
    SDL_RenderFillRects(renderer_, rects.data(), int(rects.size()));
  }
  return true;
}

void Canvas::copyFrame(const FrameTexture& frame, SDL_Point at, float alpha,
                       const std::optional<Color>& tint, Blend blend) {
  SDL_Texture* texture = frame.texture;
  SDL_SetTextureAlphaMod(texture, std::uint8_t(std::lround(alpha * 255)));
  const Color modulate = tint.value_or(colors::white);
  SDL_SetTextureColorMod(texture, modulate.r, modulate.g, modulate.b);
  if (blend == Blend::opaque || !frame.cut) {
    // A fading opaque sprite still has to show what is below it.
    const bool blended = blend == Blend::blended || alpha < 1;
    SDL_SetTextureBlendMode(texture, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const SDL_Rect whole = frame.whole();
    const SDL_Rect to{at.x, at.y, frame.width, frame.height};
    SDL_RenderCopy(renderer_, texture, &whole, &to);
    return;
  }
  // Copy the opaque parts (blending only while fading), blend the translucent ones and skip the
  // transparent rest.
  const auto copyParts = [&](SDL_Texture* from, const std::vector<SDL_Rect>& parts,
                             SDL_Point origin) {
    for (const SDL_Rect& part : parts) {
      const SDL_Rect source{part.x - origin.x, part.y - origin.y, part.w, part.h};
      const SDL_Rect to{at.x + part.x, at.y + part.y, part.w, part.h};
      SDL_RenderCopy(renderer_, from, &source, &to);
    }
  };
  if (!frame.opaqueParts.empty()) {
    SDL_SetTextureBlendMode(texture, alpha < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    copyParts(texture, frame.opaqueParts, {0, 0});
  }
  if (frame.translucentParts.empty()) return;
  if (frame.evenTexture) {
    // All of one alpha: blended by the texture's alpha.
    SDL_SetTextureAlphaMod(frame.evenTexture,
                           std::uint8_t(std::lround(float(frame.evenAlpha) * alpha)));
    SDL_SetTextureColorMod(frame.evenTexture, modulate.r, modulate.g, modulate.b);
    copyParts(frame.evenTexture, frame.translucentParts, {frame.evenBox.x, frame.evenBox.y});
    return;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  copyParts(texture, frame.translucentParts, {0, 0});
}

void Canvas::pushOpacity(float opacity) {
  opacityStack_.push_back(opacity_);
  opacity_ *= std::clamp(opacity, 0.f, 1.f);
}

void Canvas::popOpacity() {
  assert(!opacityStack_.empty() && "Canvas::popOpacity without pushOpacity");
  opacity_ = opacityStack_.back();
  opacityStack_.pop_back();
}

void Canvas::pushTransform(Point translate, float scale) {
  assert(scale > 0 && "Canvas::pushTransform: the scale must be positive");
  transformStack_.emplace_back(scale_, translate_);
  // device(p) = s·p + t; the new map is the old one applied to translate + scale·p.
  translate_ = {translate_.x + scale_ * translate.x, translate_.y + scale_ * translate.y};
  scale_ *= scale;
}

void Canvas::popTransform() {
  assert(!transformStack_.empty() && "Canvas::popTransform without pushTransform or pushScale");
  std::tie(scale_, translate_) = transformStack_.back();
  transformStack_.pop_back();
}

void Canvas::pushScale(float factor, Point pivot) {
  // pivot + factor·(p − pivot), so the pivot stays where it is.
  pushTransform({pivot.x * (1 - factor), pivot.y * (1 - factor)}, factor);
}

void Canvas::pushClip(const Rect& r) {
  clipStack_.push_back(clip_);
  const Rect d = toDevice(r);
  SDL_Rect next{int(std::floor(d.x)), int(std::floor(d.y)), 0, 0};
  next.w = std::max(0, int(std::ceil(d.right())) - next.x);
  next.h = std::max(0, int(std::ceil(d.bottom())) - next.y);
  if (clip_) {
    SDL_Rect both;
    if (!SDL_IntersectRect(&*clip_, &next, &both)) both = {clip_->x, clip_->y, 0, 0};
    next = both;
  }
  clip_ = next;
  // An empty clip rectangle means "no clipping" to SDL; a 0-size clip must draw nothing.
  if (next.w == 0 || next.h == 0) next = {-10, -10, 1, 1};
  SDL_RenderSetClipRect(renderer_, &next);
}

void Canvas::popClip() {
  assert(!clipStack_.empty() && "Canvas::popClip without pushClip");
  clip_ = clipStack_.back();
  clipStack_.pop_back();
  SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
}

namespace {

class CustomPaintWidget final : public SingleChildWidget {
 public:
  CustomPaintWidget(CustomPaintOptions options, WidgetPtr child)
      : SingleChildWidget(std::move(child)), options_(std::move(options)) {}
  std::string_view typeName() const override { return "CustomPaint"; }
  HitTest hitBehavior() const override { return options_.behavior; }
  void paint(Canvas& canvas) const override {
    if (options_.painter) options_.painter(canvas, rect());
    SingleChildWidget::paint(canvas);
  }

 protected:
  Size performLayout(const Constraints& c) override {
    Constraints inner = c;
    if (options_.width) inner.minWidth = inner.maxWidth = c.constrainWidth(*options_.width);
    if (options_.height) inner.minHeight = inner.maxHeight = c.constrainHeight(*options_.height);
    if (child_) return child_->layout(inner);
    return inner.biggest();
  }

 private:
  CustomPaintOptions options_;
};

}  // namespace

WidgetPtr customPaint(CustomPaintOptions options, WidgetPtr child) {
  return std::make_unique<CustomPaintWidget>(std::move(options), std::move(child));
}

}  // namespace qm::ui

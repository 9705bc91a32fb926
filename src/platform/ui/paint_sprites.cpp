// Canvas::drawSprite and its four ways of drawing a frame of a picture: magnified far (as
// rectangles of its pixels), at its size (a frame made at that size, copied), turned once (a
// frame turned and kept, copied) and as drawn (scaled or turned by the renderer at every draw).
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "platform/ui/paint.h"
#include "platform/ui/resources.h"

namespace qm::ui {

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

constexpr float kQuarter = 1.5707963267948966f;
constexpr float kTurn = 6.283185307179586f;

// `p` turned by `angle` (radians, clockwise on screen) about `pivot`.
Point turnedAbout(Point p, Point pivot, float angle) {
  const Point v = p - pivot;
  const float c = std::cos(angle), s = std::sin(angle);
  return {pivot.x + v.x * c - v.y * s, pivot.y + v.x * s + v.y * c};
}

}  // namespace

struct Canvas::SpritePlace {
  // Device pixels, edges rounded; where the frame lies before the turn left to draw.
  SDL_Rect dst{};
  // Whole right angles clockwise, made in the frame (`dst` is the box after them).
  int quarterTurns = 0;
  // Radians clockwise left to turn, about `pivot` (device pixels); zero when none.
  float angle = 0;
  Point pivot{};

  bool turned() const { return angle != 0; }
  // Small enough to keep a frame of at its size on screen.
  bool cachedAtSize() const { return dst.w <= kMaxCachedSide && dst.h <= kMaxCachedSide; }
  // The key of the frame of `sprite` drawn here: at its size when it is kept at its size, else
  // at its own.
  FrameKey key(const SpriteDraw& sprite) const {
    FrameKey k{.picture = sprite.picture,
               .frame = sprite.frame,
               .flip = sprite.flip,
               .quarterTurns = quarterTurns};
    if (cachedAtSize()) {
      k.width = dst.w;
      k.height = dst.h;
    }
    return k;
  }
};

void Canvas::drawSprite(const SpriteDraw& sprite) {
  const float alpha = std::clamp(sprite.opacity * opacity_, 0.f, 1.f);
  if (alpha <= 0.002f || sprite.dst.empty()) return;
  const std::optional<SpritePlace> place = placeSprite(sprite);
  if (!place) return;
  if (!place->turned() && place->quarterTurns == 0 && drawMagnified(sprite, place->dst, alpha)) {
    return;
  }
  if (!place->cachedAtSize()) {
    drawAsDrawn(sprite, *place, alpha);
  } else if (place->turned()) {
    if (!drawTurnedOnce(sprite, *place, alpha)) drawAsDrawn(sprite, *place, alpha);
  } else {
    drawAtSize(sprite, *place, alpha);
  }
}

void Canvas::prepareSprite(const SpriteDraw& sprite) {
  if (sprite.dst.empty()) return;
  const std::optional<SpritePlace> place = placeSprite(sprite, true);
  if (!place || place->turned()) return;
  FrameCache& frames = resources_.frames();
  if (place->quarterTurns == 0) {
    if (const std::optional<SDL_Rect> frame = magnifiedFrame(sprite, place->dst)) {
      frames.pixelRuns(sprite.picture, *frame);
      return;
    }
  }
  if (!place->cachedAtSize()) return;
  FrameKey key = place->key(sprite);
  if (sprite.blend == Blend::blended) {
    key.byParts = true;
    frames.frameNear(key);
  } else {
    frames.frame(key);
  }
}

std::optional<Canvas::SpritePlace> Canvas::placeSprite(const SpriteDraw& sprite,
                                                       bool anywhere) const {
  SpritePlace place;
  // A turn by a whole number of right angles (ground tiles, arrows pointing along an axis) is
  // made once in the cached frame: the sprite is then copied like an unturned one, whose edges
  // round exactly as its neighbours' do.
  Rect box = sprite.dst;
  place.angle = sprite.angle;
  if (const float q = std::round(place.angle / kQuarter);
      place.angle != 0 && std::abs(place.angle - q * kQuarter) < 1e-4f) {
    const int turns = ((int(q) % 4) + 4) % 4;
    place.quarterTurns = turns;
    // The centre turns about the pivot, exactly; the sides swap on odd turns.
    const Point pivot = sprite.pivot.value_or(sprite.dst.center());
    const Point v = sprite.dst.center() - pivot;
    const Point c = pivot + (turns == 0   ? v
                             : turns == 1 ? Point{-v.y, v.x}
                             : turns == 2 ? Point{-v.x, -v.y}
                                          : Point{v.y, -v.x});
    const bool swapped = place.quarterTurns % 2 == 1;
    const float w = swapped ? box.height : box.width, h = swapped ? box.width : box.height;
    box = {c.x - w / 2, c.y - h / 2, w, h};
    place.angle = 0;
  }
  const Rect d = toDevice(box);
  const int left = roundEdge(d.x), top = roundEdge(d.y);
  place.dst = {left, top, roundEdge(d.right()) - left, roundEdge(d.bottom()) - top};
  if (place.dst.w <= 0 || place.dst.h <= 0) return std::nullopt;
  place.pivot = toDevice(sprite.pivot.value_or(sprite.dst.center()));

  // Never make or draw a frame that lies wholly outside the view (for a turned one: its bounds).
  SDL_Rect bounds = place.dst;
  if (place.turned()) {
    float minX = kInfinity, minY = kInfinity, maxX = -kInfinity, maxY = -kInfinity;
    const SDL_Rect& r = place.dst;
    for (const Point corner :
         {Point{float(r.x), float(r.y)}, Point{float(r.x + r.w), float(r.y)},
          Point{float(r.x), float(r.y + r.h)}, Point{float(r.x + r.w), float(r.y + r.h)}}) {
      const Point p = turnedAbout(corner, place.pivot, place.angle);
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    bounds = {int(std::floor(minX)), int(std::floor(minY)), 0, 0};
    bounds.w = int(std::ceil(maxX)) - bounds.x;
    bounds.h = int(std::ceil(maxY)) - bounds.y;
  }
  const SDL_Rect view = deviceView();
  if (!anywhere && !SDL_HasIntersection(&bounds, &view)) return std::nullopt;
  return place;
}

void Canvas::drawAtSize(const SpriteDraw& sprite, const SpritePlace& place, float alpha) {
  FrameKey key = place.key(sprite);
  FrameCache& frames = resources_.frames();
  const FrameTexture* frame = nullptr;
  if (sprite.blend == Blend::blended) {
    // Copied only by its parts (copyFrame), so its texture may be kept as the window's pixels
    // are. It takes a frame a pixel larger or smaller that is there already rather than have one
    // made for each size its edges round to as it moves.
    key.byParts = true;
    frame = frames.frameNear(key);
  } else {
    frame = frames.frame(key);
  }
  if (frame) copyFrame(*frame, {place.dst.x, place.dst.y}, alpha, sprite.tint, sprite.blend);
}

bool Canvas::drawTurnedOnce(const SpriteDraw& sprite, const SpritePlace& place, float alpha) {
  // Turned once and kept while the sprite keeps its angle, then copied by its parts like an
  // unturned one, centred where the destination's centre turns to.
  FrameKey key = place.key(sprite);
  key.angle = std::fmod(place.angle, kTurn);
  if (key.angle < 0) key.angle += kTurn;
  key.byParts = true;
  const FrameTexture* frame = resources_.frames().frame(key);
  if (!frame) return false;
  const SDL_Rect& dst = place.dst;
  const Point centre = turnedAbout(
      {float(dst.x) + float(dst.w) / 2, float(dst.y) + float(dst.h) / 2}, place.pivot, place.angle);
  const SDL_Point at{roundEdge(centre.x - float(frame->width) / 2),
                     roundEdge(centre.y - float(frame->height) / 2)};
  copyFrame(*frame, at, alpha, sprite.tint, Blend::blended);
  return true;
}

void Canvas::drawAsDrawn(const SpriteDraw& sprite, const SpritePlace& place, float alpha) {
  // The renderer scales or turns the whole frame, so it must keep its alpha (FrameKey::byParts
  // unset).
  const FrameTexture* frame = resources_.frames().frame(place.key(sprite));
  if (!frame) return;
  assert(frame->drawableWhole() && "Canvas: a frame without its alpha is copied by its parts");
  SDL_Texture* texture = frame->texture;
  SDL_SetTextureAlphaMod(texture, std::uint8_t(std::lround(alpha * 255)));
  const Color tint = sprite.tint.value_or(colors::white);
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  // A fading opaque sprite still has to show what is below it.
  const bool blend = sprite.blend == Blend::blended || alpha < 1;
  SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  const SDL_Rect whole = frame->whole();
  const SDL_Rect& dst = place.dst;
  if (!place.turned()) {
    SDL_RenderCopy(renderer_, texture, &whole, &dst);
    return;
  }
  const SDL_FRect fdst{float(dst.x), float(dst.y), float(dst.w), float(dst.h)};
  const SDL_FPoint center{place.pivot.x - fdst.x, place.pivot.y - fdst.y};
  // A right angle given in float radians comes out a hair off 90°; snapped to a ten-thousandth of
  // a degree it takes SDL's exact (and faster) right-angle path.
  constexpr double kDegreesPerRadian = 57.29577951308232;
  const double degrees = std::round(double(place.angle) * kDegreesPerRadian * 1e4) / 1e4;
  SDL_RenderCopyExF(renderer_, texture, &whole, &fdst, degrees, &center, SDL_FLIP_NONE);
}

std::optional<SDL_Rect> Canvas::magnifiedFrame(const SpriteDraw& sprite,
                                               const SDL_Rect& dst) const {
  if (std::int64_t(dst.w) * dst.h < kMagnifiedArea) return std::nullopt;
  SDL_Rect frame = sprite.frame;
  if (frame.w <= 0 || frame.h <= 0) {
    const Picture* picture = resources_.picture(sprite.picture);
    if (!picture) return std::nullopt;
    frame = {0, 0, picture->width, picture->height};
  }
  if (dst.w < kMagnification * frame.w || dst.h < kMagnification * frame.h) return std::nullopt;
  return frame;
}

bool Canvas::drawMagnified(const SpriteDraw& sprite, const SDL_Rect& dst, float alpha) {
  const std::optional<SDL_Rect> magnified = magnifiedFrame(sprite, dst);
  if (!magnified) return false;
  const SDL_Rect frame = *magnified;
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
  const Color modulate = tint.value_or(colors::white);
  SDL_SetTextureAlphaMod(frame.texture, std::uint8_t(std::lround(alpha * 255)));
  SDL_SetTextureColorMod(frame.texture, modulate.r, modulate.g, modulate.b);
  if (blend == Blend::opaque || !frame.cut) {
    copyFrameWhole(frame, at, alpha, blend);
  } else {
    copyFrameParts(frame, at, alpha, modulate);
  }
}

void Canvas::copyFrameWhole(const FrameTexture& frame, SDL_Point at, float alpha, Blend blend) {
  assert(frame.drawableWhole() && "Canvas: a frame without its alpha is copied by its parts");
  // A fading opaque sprite still has to show what is below it.
  const bool blended = blend == Blend::blended || alpha < 1;
  SDL_SetTextureBlendMode(frame.texture, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  const SDL_Rect whole = frame.whole();
  const SDL_Rect to{at.x, at.y, frame.width, frame.height};
  SDL_RenderCopy(renderer_, frame.texture, &whole, &to);
}

void Canvas::copyFrameParts(const FrameTexture& frame, SDL_Point at, float alpha, Color modulate) {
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
    SDL_SetTextureBlendMode(frame.texture, alpha < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    copyParts(frame.texture, frame.opaqueParts, {frame.textureBox.x, frame.textureBox.y});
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
  SDL_SetTextureBlendMode(frame.texture, SDL_BLENDMODE_BLEND);
  copyParts(frame.texture, frame.translucentParts, {frame.textureBox.x, frame.textureBox.y});
}

}  // namespace qm::ui

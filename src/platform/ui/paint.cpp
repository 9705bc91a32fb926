/*
 * Holds the drawing state that maps logical coordinates to device pixels: a scale, an offset, an
 * opacity and a clip. Each push saves the current value on its own stack and each pop puts it
 * back, so pushes of one kind must be popped in reverse order, all before the canvas is destroyed.
 * Transforms and opacity only change fields, while a clip is also set on the renderer.
 */
#include "platform/ui/paint.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <tuple>

namespace qm::ui {

Canvas::Canvas(SDL_Renderer* renderer, Resources& resources, const Theme& theme, float uiScale)
    : renderer_(renderer),
      resources_(resources),
      theme_(theme),
      uiScale_(uiScale),
      scale_(uiScale) {
  // The renderer may still hold a clip from earlier drawing, while clip_ starts unset; this makes
  // the two agree.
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

// The left and top are tested before truncation, since -0.5 would truncate to 0 and pass. At x
// 10.6 and width 5.9 the copy ends at 10 + 5 = 15, so it fits an output 15 wide.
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

// The inverse of toDevice(); it relies on the scale staying above zero.
Rect Canvas::visibleRect() const {
  const SDL_Rect v = deviceView();
  return {(float(v.x) - translate_.x) / scale_, (float(v.y) - translate_.y) / scale_,
          float(v.w) / scale_, float(v.h) / scale_};
}

void Canvas::pushOpacity(float opacity) {
  // Saved instead of divided out later, because an opacity of 0 could not be undone by division.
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
  // Must follow the offset, which needs the old scale. From scale 2 and offset 10, pushing
  // translate 5 and scale 3 gives offset 20 and scale 6.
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
  // Rounds outwards so partly covered pixels still show: 10.4 to 20.2 becomes 10 to 21.
  SDL_Rect next{int(std::floor(d.x)), int(std::floor(d.y)), 0, 0};
  next.w = std::max(0, int(std::ceil(d.right())) - next.x);
  next.h = std::max(0, int(std::ceil(d.bottom())) - next.y);
  if (clip_) {
    SDL_Rect both;
    if (!SDL_IntersectRect(&*clip_, &next, &both)) both = {clip_->x, clip_->y, 0, 0};
    next = both;
  }
  // Keeps the real rectangle, even an empty one, for nested clips to intersect with; the
  // replacement below goes only to the renderer.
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

}  // namespace qm::ui

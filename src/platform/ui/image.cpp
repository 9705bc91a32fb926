#include "platform/ui/image.h"

#include <cassert>
#include <cmath>

#include "platform/ui/frame_cache.h"
#include "platform/ui/paint.h"
#include "platform/ui/resources.h"
#include "platform/ui/text_layout.h"

namespace qm::ui {

namespace {

class ImageWidget final : public Widget {
 public:
  ImageWidget(std::string path, ImageOptions options) : path_(std::move(path)), options_(options) {
    assert(options.scale > 0 && "image: scale must be positive");
  }
  std::string_view typeName() const override { return "Image"; }
  HitTest hitBehavior() const override { return HitTest::opaque; }

  void paint(Canvas& canvas) const override {
    if (natural_.width <= 0 || natural_.height <= 0) return;
    const Rect& box = rect();
    Size drawn = natural_;
    const float sx = box.width / natural_.width, sy = box.height / natural_.height;
    switch (options_.fit) {
      case ImageFit::fill:
        drawn = box.size();
        break;
      case ImageFit::contain:
        drawn = {natural_.width * std::min(sx, sy), natural_.height * std::min(sx, sy)};
        break;
      case ImageFit::cover:
        drawn = {natural_.width * std::max(sx, sy), natural_.height * std::max(sx, sy)};
        break;
      case ImageFit::fitWidth:
        drawn = {box.width, natural_.height * sx};
        break;
      case ImageFit::fitHeight:
        drawn = {natural_.width * sy, box.height};
        break;
      case ImageFit::none:
        break;
    }
    const Point o = options_.alignment.offset(box.size(), drawn);
    const Rect dst{box.x + o.x, box.y + o.y, drawn.width, drawn.height};
    const Rect visible = canvas.visibleRect().intersect(box);
    if (visible.empty() || dst.intersect(visible).empty()) return;  // never draw what lies outside

    Resources& res = canvas.resources();
    const Picture* pic = res.picture(path_);
    if (!pic) return;
    const float alpha = options_.opacity * canvas.opacity();
    // An opaque picture copied as it is, whole inside the window, is scaled by the renderer as
    // it is drawn: hardly slower to draw than a copy at its on-screen size, and nothing to make
    // or keep (the title's cover would wait 5 ms for that copy). Otherwise, at the window's own
    // scale, draw a copy already scaled to its on-screen size (cached); while a scale animation
    // runs, scale the natural-size copy instead of filling the cache.
    const Rect device = canvas.toDevice(dst);
    const bool scaledAsDrawn =
        !pic->hasTransparency && !options_.tint && alpha >= 1.f && canvas.liesInsideOutput(device);
    FrameKey key{.picture = path_, .overlay = options_.tint};
    const int w = int(std::lround(device.width)), h = int(std::lround(device.height));
    if (!scaledAsDrawn && canvas.currentScale() == canvas.uiScale() && w > 0 && h > 0 &&
        w <= 4096 && h <= 4096) {
      key.width = w;
      key.height = h;
    }
    // Copied whole, so asked for with every pixel's alpha (FrameKey::byParts unset).
    const FrameTexture* frame = res.frames().frame(key);
    SDL_Texture* texture = frame ? frame->texture : nullptr;
    if (!texture) return;
    assert(frame->drawableWhole() && "Image: a frame copied whole keeps its alpha");
    SDL_SetTextureBlendMode(
        texture, pic->hasTransparency || alpha < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const bool clip =
        dst.x < box.x || dst.y < box.y || dst.right() > box.right() || dst.bottom() > box.bottom();
    if (clip) canvas.pushClip(box);
    const SDL_Rect whole = frame->whole();
    canvas.drawTexture(texture, &whole, dst, options_.opacity);
    if (clip) canvas.popClip();
  }

 protected:
  Size performLayout(const Constraints& c) override {
    const Picture* pic = currentResources().picture(path_);
    natural_ = pic ? Size{float(pic->width) / options_.scale, float(pic->height) / options_.scale}
                   : Size{};
    float w = options_.width.value_or(-1), h = options_.height.value_or(-1);
    // One side given: the other follows the picture's proportions.
    if (w < 0 && h >= 0) w = natural_.height > 0 ? h * natural_.width / natural_.height : 0;
    if (h < 0 && w >= 0) h = natural_.width > 0 ? w * natural_.height / natural_.width : 0;
    if (w < 0) w = natural_.width;
    if (h < 0) h = natural_.height;
    if (w >= kInfinity) w = c.maxWidth;
    if (h >= kInfinity) h = c.maxHeight;
    // Too big for the room: shrink keeping proportions when no explicit size was asked.
    Size s{w, h};
    if (!options_.width && !options_.height && (w > c.maxWidth || h > c.maxHeight) && w > 0 &&
        h > 0) {
      const float k = std::min(c.maxWidth / w, c.maxHeight / h);
      s = {w * k, h * k};
    }
    return c.constrain(s);
  }

 private:
  std::string path_;
  ImageOptions options_;
  Size natural_;
};

}  // namespace

WidgetPtr image(std::string path, ImageOptions options) {
  return std::make_unique<ImageWidget>(std::move(path), options);
}

Size imagePixelSize(const std::string& path) {
  // Pictures are cached per Host and Hosts come and go; sizes asked for outside a frame use a
  // cache of their own (surfaces only, no textures).
  static Resources sizes;
  const Picture* pic = sizes.picture(path);
  return pic ? Size{float(pic->width), float(pic->height)} : Size{};
}

}  // namespace qm::ui

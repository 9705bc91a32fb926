#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <SDL2/SDL_render.h>

#include "platform/ui/theme.h"
#include "platform/ui/widget.h"

namespace qm::ui {

class Resources;

// Drawing on the frame: logical coordinates mapped through the current scale, clip and opacity.
// Every helper blends with alpha (and skips blending for opaque colours, which is faster).
class Canvas {
 public:
  Canvas(SDL_Renderer* renderer, Resources& resources, const Theme& theme);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  Resources& resources() const { return resources_; }
  const Theme& theme() const { return theme_; }

  void fillRect(const Rect& r, Color c);
  void strokeRect(const Rect& r, float width, Color c);
  void fillRoundedRect(const Rect& r, float radius, Color c);
  // An outline `width` thick drawn inside `r`.
  void strokeRoundedRect(const Rect& r, float radius, float width, Color c);
  void fillCircle(Point center, float radius, Color c);
  void strokeCircle(Point center, float radius, float width, Color c);
  // A straight line one logical pixel wide (scaled with the canvas).
  void drawLine(Point from, Point to, Color c);
  // Copies `src` (the whole texture when null) of `texture` to `dst`, with the canvas opacity
  // times `alpha` and a colour modulation (white: none).
  void drawTexture(SDL_Texture* texture, const SDL_Rect* src, const Rect& dst, float alpha = 1,
                   Color modulate = colors::white);

  // Opacity multiplied into everything drawn until the matching pop.
  void pushOpacity(float opacity);
  void popOpacity();
  float opacity() const { return opacity_; }
  // Uniform scale about `pivot` (logical coordinates) until the matching pop.
  void pushScale(float factor, Point pivot);
  void popScale();
  float currentScale() const { return scale_; }
  // Draws only inside `r` (intersected with the current clip) until the matching pop.
  void pushClip(const Rect& r);
  void popClip();

  // Logical to device pixels, and back.
  Rect toDevice(const Rect& r) const;
  Point toDevice(Point p) const;
  // The visible part of the window in logical coordinates (for skipping what lies outside).
  Rect visibleRect() const;

  // Pointer state for hover and pressed looks (set by the Host before painting).
  std::optional<Point> pointer{};
  std::uint64_t pressedPath = 0;
  std::uint64_t focusedPath = 0;
  bool cursorVisible = true;

 private:
  void setColor(Color c);
  void fillDeviceSpans(const std::vector<SDL_FRect>& spans, Color c);

  SDL_Renderer* renderer_;
  Resources& resources_;
  const Theme& theme_;
  float opacity_ = 1;
  std::vector<float> opacityStack_;
  float scale_ = 1;
  Point translate_;
  std::vector<std::pair<float, Point>> scaleStack_;
  std::vector<std::optional<SDL_Rect>> clipStack_;
  std::optional<SDL_Rect> clip_;
};

struct CustomPaintOptions {
  // Draws in the widget's box (logical coordinates) through the canvas.
  std::function<void(Canvas&, const Rect&)> painter{};
  std::optional<float> width{};   // unset: the child's size, or all the room without a child
  std::optional<float> height{};
  HitTest behavior = HitTest::deferToChild;
};
// Draws with `painter`, then the child on top.
WidgetPtr customPaint(CustomPaintOptions options, WidgetPtr child = nullptr);

}  // namespace qm::ui

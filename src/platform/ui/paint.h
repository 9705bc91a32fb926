#pragma once

#include <SDL2/SDL_render.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/frame_cache.h"
#include "platform/ui/theme.h"
#include "platform/ui/widget.h"

namespace qm::ui {

class Resources;

enum class Blend {
  blended,  // mixed with what is below by the pixels' alpha
  opaque,   // copied over what is below, alpha and all: much faster in the software renderer
};

// One frame of a picture drawn by Canvas::drawSprite.
struct SpriteDraw {
  std::string picture{};         // asset path (or a name given to Resources::registerPicture)
  SDL_Rect frame{};              // in the picture's pixels; zero size: the whole picture
  Rect dst{};                    // logical coordinates, before turning
  Flip flip = Flip::none;        // mirrored left to right inside `dst`
  float angle = 0;               // radians, clockwise on screen, about `pivot`
  std::optional<Point> pivot{};  // logical coordinates; unset: the centre of `dst`
  float opacity = 1;
  std::optional<Color> tint{};  // multiplies the frame's red, green and blue (its alpha is unused)
  Blend blend = Blend::blended;
};

// Drawing on the frame: logical coordinates mapped through the current scale, clip and opacity.
// Every helper blends with alpha (and skips blending for opaque colours, which is faster).
class Canvas {
 public:
  // `uiScale` maps logical pixels to the renderer's (the window's UI scale; 1: one to one).
  Canvas(SDL_Renderer* renderer, Resources& resources, const Theme& theme, float uiScale = 1);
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
  // Draws a frame of a picture through the frame cache (scaled once to its device size, then
  // copied; a blended one copies its opaque parts and blends only its translucent ones; one
  // turned by an angle it keeps is turned once as well, and then always copied in parts). Edges
  // are rounded to whole device pixels, so tiles placed edge to edge never leave a seam. An
  // opaque sprite drawn at an opacity below 1 blends. Skips what lies outside the view.
  void drawSprite(const SpriteDraw& sprite);
  // Makes what drawSprite would need to draw `sprite` at its size (its frame at that size, or the
  // runs of its pixels when it is magnified far), wherever it lies, and draws nothing: a frame
  // made before it first shows is not made in the middle of play. A sprite turned by an angle
  // that is not a right angle is left to its first draws.
  void prepareSprite(const SpriteDraw& sprite);

  // Opacity multiplied into everything drawn until the matching pop.
  void pushOpacity(float opacity);
  void popOpacity();
  float opacity() const { return opacity_; }
  // Until the matching pop, a point p is drawn where `translate` + `scale`·p was drawn before.
  void pushTransform(Point translate, float scale);
  void popTransform();
  // Uniform scale about `pivot` (logical coordinates): a transform, popped by either pop.
  void pushScale(float factor, Point pivot);
  void popScale() { popTransform(); }
  float currentScale() const { return scale_; }
  // The window's UI scale: currentScale() when no transform scales what is drawn.
  float uiScale() const { return uiScale_; }
  // Draws only inside `r` (intersected with the current clip) until the matching pop.
  void pushClip(const Rect& r);
  void popClip();

  // Logical to device pixels, and back.
  Rect toDevice(const Rect& r) const;
  Point toDevice(Point p) const;
  // The visible part of the window in logical coordinates (for skipping what lies outside).
  Rect visibleRect() const;
  // True when `device` (device pixels) lies wholly inside the output. SDL's software renderer
  // scales a copy that reaches past the output through a new surface of the copy's whole size,
  // on every draw.
  bool liesInsideOutput(const Rect& device) const;

  // Pointer state for hover and pressed looks (set by the Host before painting).
  std::optional<Point> pointer{};
  std::uint64_t pressedPath = 0;
  std::uint64_t focusedPath = 0;
  bool cursorVisible = true;

 private:
  // Where a sprite lands in device pixels (paint_sprites.cpp).
  struct SpritePlace;
  // Where `sprite` lands; none when it has no size there or (unless `anywhere`) lies wholly
  // outside the view.
  std::optional<SpritePlace> placeSprite(const SpriteDraw& sprite, bool anywhere = false) const;
  // The frame of `sprite` (its whole picture when it names none) when it is drawn magnified far
  // at `dst`, as rectangles of its pixels; none otherwise.
  std::optional<SDL_Rect> magnifiedFrame(const SpriteDraw& sprite, const SDL_Rect& dst) const;

  void setColor(Color c);
  void fillDeviceSpans(const std::vector<SDL_FRect>& spans, Color c);

  // drawSprite's four ways of drawing, one of which draws each sprite (paint_sprites.cpp).
  // 1. Magnified far: as rectangles of its frame's pixels; false (nothing drawn) when it is not
  //    magnified that far.
  bool drawMagnified(const SpriteDraw& sprite, const SDL_Rect& dst, float alpha);
  // 2. At its size: the frame made at its size on screen, copied (by its parts when blended).
  void drawAtSize(const SpriteDraw& sprite, const SpritePlace& place, float alpha);
  // 3. Turned once: the frame turned by the sprite's angle in the cache, copied by its parts;
  //    false (nothing drawn) until the cache keeps that turn.
  bool drawTurnedOnce(const SpriteDraw& sprite, const SpritePlace& place, float alpha);
  // 4. As drawn: the renderer scales (a frame too large to keep at its size) or turns it on
  //    every draw, from a frame that keeps its alpha.
  void drawAsDrawn(const SpriteDraw& sprite, const SpritePlace& place, float alpha);

  // Copies `frame` at its own size with its top-left at `at` (device pixels): a blended one cut
  // into parts copies them, an opaque one (or one too ragged to cut) is copied whole.
  void copyFrame(const FrameTexture& frame, SDL_Point at, float alpha,
                 const std::optional<Color>& tint, Blend blend);
  void copyFrameWhole(const FrameTexture& frame, SDL_Point at, float alpha, Blend blend);
  void copyFrameParts(const FrameTexture& frame, SDL_Point at, float alpha, Color modulate);
  // Blends a large translucent area by copying a texture of its colour; false (nothing drawn)
  // when the area is small or there is no such texture.
  bool blendDeviceSpans(const std::vector<SDL_FRect>& spans, Color c, std::uint8_t alpha);
  // The part of the output drawn to now, in device pixels.
  SDL_Rect deviceView() const;
  // True when some of `device` (device pixels) lies inside deviceView().
  bool showsAny(const Rect& device) const;

  SDL_Renderer* renderer_;
  Resources& resources_;
  const Theme& theme_;
  float opacity_ = 1;
  std::vector<float> opacityStack_;
  float uiScale_ = 1;
  float scale_ = 1;
  Point translate_;
  std::vector<std::pair<float, Point>> transformStack_;
  std::vector<std::optional<SDL_Rect>> clipStack_;
  std::vector<SDL_Rect> blendRects_;      // blendDeviceSpans' rectangles, kept for their capacity
  std::vector<SDL_Rect> magnifiedRects_;  // drawMagnified's, likewise
  // The fills' and outlines' spans, likewise.
  std::vector<SDL_FRect> spans_, innerSpans_, ringSpans_;
  std::vector<std::pair<float, float>> innerRows_;
  std::optional<SDL_Rect> clip_;
};

struct CustomPaintOptions {
  // Draws in the widget's box (logical coordinates) through the canvas.
  std::function<void(Canvas&, const Rect&)> painter{};
  std::optional<float> width{};  // unset: the child's size, or all the room without a child
  std::optional<float> height{};
  HitTest behavior = HitTest::deferToChild;
};
// Draws with `painter`, then the child on top.
WidgetPtr customPaint(CustomPaintOptions options, WidgetPtr child = nullptr);

}  // namespace qm::ui

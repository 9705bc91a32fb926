#pragma once

#include <string>

#include "platform/engine/geometry.h"

namespace qm::engine {

// Whether a picture mixes with what lies under it. Opaque copies skip blending, which is much
// cheaper on a software renderer; use it for pictures without transparent pixels (ground tiles).
enum class Blend { blended, opaque };

// One picture frame to draw.
struct SpriteDraw {
  std::string picture{};       // asset path, as the image cache knows it
  Rect source{};               // the frame, in the picture's pixels
  Rect destination{};          // where it goes, in the current coordinates
  Flip flip = Flip::none;      // mirrored about the destination's vertical centre line
  double opacity = 1;          // 0..1
  Color tint = colors::white;  // multiplied into the picture's colours; white changes nothing
  Blend blend = Blend::blended;
};

// What the engine draws on. The game view backs it with the toolkit's canvas; tests use a
// RecordingTarget. Coordinates pass through a stack of transforms; everything else is by value.
class RenderTarget {
 public:
  virtual ~RenderTarget() = default;

  // Until the matching pop, a point p is drawn at translate + turn(angle)·(scale ⊙ p) of the
  // coordinates before the push: scale first, then turn clockwise about the origin, then move.
  // A negative scale.x mirrors left to right.
  virtual void pushTransform(Vec2 translate, Vec2 scale, double angle) = 0;
  // Undoes the latest push. Pushes and pops pair up.
  virtual void popTransform() = 0;

  // A filled rectangle (alpha blended unless the colour is opaque).
  virtual void fillRect(const Rect& rect, Color color) = 0;
  // A filled disc.
  virtual void fillCircle(Vec2 center, double radius, Color color) = 0;
  // A picture frame stretched over its destination.
  virtual void drawSprite(const SpriteDraw& sprite) = 0;
  // Makes ready what drawing `sprite` would need at its size, drawing nothing, wherever it lies:
  // see Game::prepareSprites. A target with nothing to make does nothing.
  virtual void prepareSprite(const SpriteDraw& /*sprite*/) {}
};

}  // namespace qm::engine

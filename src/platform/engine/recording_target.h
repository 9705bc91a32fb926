#pragma once

#include <string>
#include <vector>

#include "platform/engine/render_target.h"
#include "platform/engine/transform.h"

namespace qm::engine {

// One drawing call as it landed, in the target's own coordinates (every pushed transform applied).
struct DrawRecord {
  enum class Kind { rect, circle, sprite };
  Kind kind = Kind::rect;
  // The shape's box: a rect or sprite destination, or the square around a circle.
  Placement placement{};
  // Fill colour, or the sprite's tint.
  Color color{};
  // Sprites only.
  std::string picture{};
  Rect source{};
  double opacity = 1;
  Blend blend = Blend::blended;

  Vec2 center() const { return placement.center; }
  double radius() const { return placement.size.x / 2; }
};

// A target that draws nothing and remembers every call, so a test can check what was drawn,
// where and in which order without reading pixels.
class RecordingTarget final : public RenderTarget {
 public:
  void pushTransform(Vec2 translate, Vec2 scale, double angle) override;
  void popTransform() override;
  void fillRect(const Rect& rect, Color color) override;
  void fillCircle(Vec2 center, double radius, Color color) override;
  void drawSprite(const SpriteDraw& sprite) override;
  void prepareSprite(const SpriteDraw& sprite) override;

  const std::vector<DrawRecord>& records() const { return records_; }
  // The sprites made ready so far, placed as drawSprite would record them.
  const std::vector<DrawRecord>& prepared() const { return prepared_; }
  // Forgets the calls so far (the transform stack must be back to empty).
  void clear();
  // The map from current coordinates to the target's.
  const Affine& transform() const { return stack_.current(); }
  // Pushes not yet popped.
  int depth() const { return stack_.depth(); }

 private:
  std::vector<DrawRecord> records_;
  std::vector<DrawRecord> prepared_;
  TransformStack stack_;
};

}  // namespace qm::engine

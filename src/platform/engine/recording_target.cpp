/*
 * Turns drawing calls into records instead of pixels. Each call maps its shape through the current
 * transform at once, so later pushes and pops leave earlier records unchanged. Drawn shapes and
 * prepared sprites go to separate lists, with sprites for both built by one function.
 */
#include "platform/engine/recording_target.h"

#include <cassert>

namespace qm::engine {

void RecordingTarget::pushTransform(Vec2 translate, Vec2 scale, double angle) {
  stack_.push(translate, scale, angle);
}

void RecordingTarget::popTransform() {
  stack_.pop();
}

void RecordingTarget::fillRect(const Rect& rect, Color color) {
  records_.push_back(
      {.kind = DrawRecord::Kind::rect, .placement = place(stack_.current(), rect), .color = color});
}

// Stored as the square around the circle: radius 3 gives a 6 × 6 box before the transform, and
// DrawRecord::radius() halves the width again.
void RecordingTarget::fillCircle(Vec2 center, double radius, Color color) {
  records_.push_back(
      {.kind = DrawRecord::Kind::circle,
       .placement = place(stack_.current(), Rect::fromCenter(center, {2 * radius, 2 * radius})),
       .color = color});
}

namespace {
DrawRecord spriteRecord(const Affine& transform, const SpriteDraw& s) {
  return {.kind = DrawRecord::Kind::sprite,
          .placement = place(transform, s.destination, s.flip),
          .color = s.tint,
          .picture = s.picture,
          .source = s.source,
          .opacity = s.opacity,
          .blend = s.blend};
}
}  // namespace

void RecordingTarget::drawSprite(const SpriteDraw& s) {
  records_.push_back(spriteRecord(stack_.current(), s));
}

void RecordingTarget::prepareSprite(const SpriteDraw& s) {
  prepared_.push_back(spriteRecord(stack_.current(), s));
}

void RecordingTarget::clear() {
  // Only the lists are emptied below, so a transform left on the stack would shift the next
  // frame's records.
  assert(stack_.depth() == 0 && "clear() between frames only: a transform is still pushed");
  records_.clear();
  prepared_.clear();
}

}  // namespace qm::engine

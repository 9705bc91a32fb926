#include "platform/engine/recording_target.h"

#include <cassert>

namespace qm::engine {

void RecordingTarget::pushTransform(Vec2 translate, Vec2 scale, double angle) {
  stack_.push_back(current_);
  current_ = current_ * Affine::make(translate, scale, angle);
}

void RecordingTarget::popTransform() {
  assert(!stack_.empty() && "popTransform without a matching pushTransform");
  current_ = stack_.back();
  stack_.pop_back();
}

void RecordingTarget::fillRect(const Rect& rect, Color color) {
  records_.push_back(
      {.kind = DrawRecord::Kind::rect, .placement = place(current_, rect), .color = color});
}

void RecordingTarget::fillCircle(Vec2 center, double radius, Color color) {
  records_.push_back(
      {.kind = DrawRecord::Kind::circle,
       .placement = place(current_, Rect::fromCenter(center, {2 * radius, 2 * radius})),
       .color = color});
}

void RecordingTarget::drawSprite(const SpriteDraw& s) {
  records_.push_back({.kind = DrawRecord::Kind::sprite,
                      .placement = place(current_, s.destination, s.flip),
                      .color = s.tint,
                      .picture = s.picture,
                      .source = s.source,
                      .opacity = s.opacity,
                      .blend = s.blend});
}

void RecordingTarget::clear() {
  assert(stack_.empty() && "clear() between frames only: a transform is still pushed");
  records_.clear();
}

}  // namespace qm::engine

/*
 * Keeps the inherited `sprite` in step with an animation's clock. setAnimation(), restart() and
 * advance() pass the current frame on through showFrame(), which copies it into `sprite` for the
 * base class to draw.
 */
#include "platform/engine/sprite_animation_component.h"

#include <cassert>

namespace qm::engine {

SpriteAnimationComponent::SpriteAnimationComponent(std::optional<SpriteAnimation> animation,
                                                   const PositionOptions& options)
    : SpriteComponent(std::nullopt, options) {
  if (animation) setAnimation(std::move(*animation));
}

void SpriteAnimationComponent::setAnimation(SpriteAnimation animation) {
  assert(animation.stepTime > 0 && "an animation needs a positive step time");
  // An equal animation that has already finished stays finished; restart() plays it again.
  if (animation_ && *animation_ == animation) return;
  animation_ = std::move(animation);
  restart();
}

void SpriteAnimationComponent::restart() {
  elapsed_ = 0;
  index_ = 0;
  finished_ = false;
  showFrame();
}

void SpriteAnimationComponent::advance(double dt) {
  if (!animation_ || animation_->frames.empty() || finished_) return;
  const int count = static_cast<int>(animation_->frames.size());
  elapsed_ += dt;
  // One long step may pass several frames: with a step time of 0.1, advancing 0.25 from the start
  // shows frame 2 and keeps about 0.05 towards the next.
  while (elapsed_ >= animation_->stepTime) {
    elapsed_ -= animation_->stepTime;
    if (index_ + 1 < count) {
      ++index_;
    } else if (animation_->loop == Loop::yes) {
      index_ = 0;
    } else {
      // The last frame stays on screen.
      finished_ = true;
      elapsed_ = 0;
      break;
    }
  }
  showFrame();
}

void SpriteAnimationComponent::showFrame() {
  if (!animation_ || animation_->frames.empty()) {
    // Without this, the last frame of an earlier animation would stay on screen.
    sprite.reset();
    return;
  }
  sprite = animation_->frames[static_cast<std::size_t>(index_)];
}

}  // namespace qm::engine

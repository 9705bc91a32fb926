#pragma once

#include <optional>

#include "platform/engine/sprite_component.h"

namespace qm::engine {

// A sprite that steps through the frames of an animation on game time, so it stands still while
// the game is paused. A subclass that overrides update() calls advance(dt) itself.
class SpriteAnimationComponent : public SpriteComponent {
 public:
  explicit SpriteAnimationComponent(std::optional<SpriteAnimation> animation = std::nullopt,
                                    const PositionOptions& options = {});

  const std::optional<SpriteAnimation>& animation() const { return animation_; }
  // Plays `animation` from its first frame, unless it is the one playing already (so a caller may
  // set the same animation on every frame without holding it on its first frame).
  void setAnimation(SpriteAnimation animation);
  // Starts the current animation again from its first frame.
  void restart();
  // Moves the animation on by `dt` seconds.
  void advance(double dt);

  // The frame shown, counted from 0.
  int frameIndex() const { return index_; }
  // True once an animation that does not loop has shown its last frame for its full step time.
  bool finished() const { return finished_; }

  void update(double dt) override { advance(dt); }

 private:
  void showFrame();

  std::optional<SpriteAnimation> animation_;
  double elapsed_ = 0;  // time spent on the current frame
  int index_ = 0;
  bool finished_ = false;
};

}  // namespace qm::engine

#pragma once

#include "platform/ui/animation.h"
#include "platform/ui/screen.h"

namespace qm {

// The "Dead" overlay, shown by the dead check over the paused field: a red layer over the whole
// screen at opacity 0.1 that darkens evenly to 0.9 from 0.1 s to 1.6 s of wall-clock time; at
// 1.8 s "You are dead" and "Quit", which ends the play-through (quit). It takes every tap.
class DeadDialog final : public ui::Screen {
 public:
  static constexpr Duration kFadeFrom = std::chrono::milliseconds(100);
  static constexpr Duration kFadeFor = std::chrono::milliseconds(1500);
  static constexpr Duration kTextAt = std::chrono::milliseconds(1800);
  static constexpr float kFirstOpacity = 0.1f;
  static constexpr float kLastOpacity = 0.9f;

  DeadDialog() = default;
  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

  // The red layer's opacity now.
  float redOpacity() const;
  bool textShown() const { return textShown_; }

 private:
  ui::AnimationController fade_{*this, kFadeFor};
  bool textShown_ = false;
};

}  // namespace qm

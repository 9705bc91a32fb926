#pragma once

#include <string>

#include "platform/ui/animation.h"
#include "platform/ui/screen.h"
#include "state/game_content.h"

namespace qm {

// The "Dead" overlay, shown by the dead check over the paused field: a red layer over the whole
// screen at opacity 0.1 that darkens evenly to 0.9 from 0.1 s to 1.6 s of wall-clock time; at
// 1.8 s "You are dead", what is lost and where loading starts again, and two answers: "Try the
// day again" loads the play-through as its slot keeps it (the morning of the day: nothing of the
// field is saved before the summary) and starts the day over; "Title" leaves to the title
// (quit). It takes every tap.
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
  // What the death costs and what is kept: "Today's walk is lost, with all the bag held. ..."
  static std::string lossText(const GameContent& content);

 private:
  ui::AnimationController fade_{*this, kFadeFor};
  bool textShown_ = false;
};

}  // namespace qm

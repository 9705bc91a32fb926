#pragma once

#include <array>

#include "platform/ui/screen.h"
#include "story/ui/dialogue_layout.h"
#include "story/ui/story_skip.h"

namespace qm {

// The opening dialogue, at home: the worker, his wife, and the rich man who hires him. Each tap
// shows the next line; a tap on the last line moves on to the first day card. It starts at line
// 0 whenever the introduction is shown. Skip (or confirm held for a second) moves on to the day
// card at once.
class IntroductionPage final : public ui::Screen {
 public:
  static constexpr int kLineCount = 19;
  // The nineteen lines, in order.
  static const std::array<DialogueLine, kLineCount>& lines();

  ui::WidgetPtr build(ui::BuildContext& context) override;

  // The line shown now, 0 to kLineCount - 1.
  int line() const { return line_; }

 private:
  void advance();
  // The introduction's end: on to the first day card.
  void finish();

  int line_ = 0;
  StorySkip skip_{[this] { advance(); }, [this] { finish(); }};
};

}  // namespace qm

#pragma once

#include <chrono>
#include <functional>

#include "platform/core/event_loop.h"
#include "platform/ui/build_context.h"
#include "platform/ui/widget.h"

namespace qm {

// The way past a story scene: a "Skip" button at the scene's top right, and the confirm key
// (Return, keypad Enter or Space; the gamepad's A) held for a second. Either jumps to the
// scene's end. A confirm pressed and let go sooner turns the page, as a tap does. A page keeps
// one StorySkip for its life and wraps what it builds with it.
class StorySkip {
 public:
  static constexpr std::chrono::milliseconds kHoldToSkip{1000};

  // `next` turns the page; `skip` ends the scene as its last page would. Either may dispose
  // the page that owns this.
  StorySkip(std::function<void()> next, std::function<void()> skip);

  // `scene` under the Skip button (key "story-skip"), the confirm keys taken from it.
  ui::WidgetPtr wrap(ui::BuildContext& context, ui::WidgetPtr scene);

 private:
  void confirmDown(EventLoop& loop);
  void confirmUp();

  std::function<void()> next_;
  std::function<void()> skip_;
  bool held_ = false;  // a confirm key is down (its repeats are not new presses)
  Timer hold_;         // runs while it is held: at its end, the scene is skipped
};

}  // namespace qm

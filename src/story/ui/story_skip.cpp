/*
 * Tells a tap of a confirm key from a long press with one timer. The press itself runs next_ and
 * starts the timer; a release before it ends cancels it, and otherwise skip_ runs as well. wrap()
 * feeds both handlers from a key listener around the scene, whose button calls skip_ directly.
 */
#include "story/ui/story_skip.h"

#include <SDL2/SDL_keycode.h>

#include "platform/core/catalogue.h"
#include "platform/ui/buttons.h"
#include "platform/ui/gesture.h"
#include "platform/ui/layout.h"

namespace qm {

namespace {

bool isConfirm(SDL_Keycode key) {
  return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE;
}

}  // namespace

StorySkip::StorySkip(std::function<void()> next, std::function<void()> skip)
    : next_(std::move(next)), skip_(std::move(skip)) {}

void StorySkip::confirmDown(EventLoop& loop) {
  if (held_) return;  // a repeat of the key held
  held_ = true;
  hold_ = loop.startTimer(kHoldToSkip, [this] {
    // Cleared before the call, since skip_ may destroy this object and no member may be touched
    // after it.
    held_ = false;
    skip_();
  });
  // Comes last for the same reason: the timer must already be stored when the page goes.
  next_();
}

void StorySkip::confirmUp() {
  held_ = false;
  hold_.cancel();
}

ui::WidgetPtr StorySkip::wrap(ui::BuildContext& context, ui::WidgetPtr scene) {
  EventLoop* loop = &context.loop();
  ui::WidgetPtr button =
      ui::keyed("story-skip", ui::textButton(tr("Skip"), [this] { skip_(); },
                                             {.fontSize = 24, .foreground = ui::colors::white}));
  return ui::keyboardListener(
      {.onKeyDown =
           [this, loop](SDL_Keycode key, Uint16) {
             if (isConfirm(key)) confirmDown(*loop);
           },
       .onKeyUp =
           [this](SDL_Keycode key, Uint16) {
             if (isConfirm(key)) confirmUp();
           },
       .claims = [](SDL_Keycode key) { return isConfirm(key); }},
      ui::stack({ui::positionedFill(std::move(scene)),
                 ui::positioned({.top = 12, .right = 16}, std::move(button))},
                {.fit = ui::StackFit::expand}));
}

}  // namespace qm

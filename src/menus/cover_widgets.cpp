/*
 * Wraps a given child in new outer widgets and returns the result, moving the child into it. The
 * functions keep no state between calls.
 */
#include "menus/cover_widgets.h"

#include <SDL2/SDL_keycode.h>

#include "platform/ui/decoration.h"
#include "platform/ui/effects.h"
#include "platform/ui/gesture.h"
#include "platform/ui/layout.h"

namespace qm {

ui::WidgetPtr coverBackHandler(std::function<void()> back, ui::WidgetPtr child) {
  return ui::keyboardListener({.onKeyDown =
                                   [back](SDL_Keycode key, Uint16) {
                                     // SDLK_AC_BACK is SDL's key for a back button, so it acts
                                     // like Escape. The function is called unchecked and must not
                                     // be empty.
                                     if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) back();
                                   }},
                              std::move(child));
}

ui::WidgetPtr coverPanel(ui::WidgetPtr child) {
  return ui::center(ui::sizedBox({.height = 400}, std::move(child)));
}

// The opacity fades the frame and its child together, on top of the fill's own 0.35: at 0.5 the
// black fill ends up at 0.175.
ui::WidgetPtr coverFrame(ui::WidgetPtr child, float width, float opacity) {
  return ui::opacity(opacity,
                     ui::container({.width = width,
                                    .padding = ui::EdgeInsets::symmetric(16, 10),
                                    .alignment = ui::Alignment::center(),
                                    .decoration = {.color = ui::colors::black.withOpacity(0.35f),
                                                   .borderColor = ui::colors::white,
                                                   .borderWidth = 2,
                                                   .radius = 12}},
                                   std::move(child)));
}

}  // namespace qm

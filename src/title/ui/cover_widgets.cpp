#include "title/ui/cover_widgets.h"

#include <SDL2/SDL_keycode.h>

#include "platform/ui/decoration.h"
#include "platform/ui/effects.h"
#include "platform/ui/gesture.h"
#include "platform/ui/layout.h"

namespace qm {

ui::WidgetPtr coverBackHandler(std::function<void()> back, ui::WidgetPtr child) {
  return ui::keyboardListener({.onKeyDown =
                                   [back](SDL_Keycode key, Uint16) {
                                     if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) back();
                                   }},
                              std::move(child));
}

namespace {
// The night sky's darkest purple, from the cover's own colours.
constexpr ui::Color kPanelColour{0x14, 0x10, 0x1E};
constexpr ui::Color kFrameFill{0x2A, 0x20, 0x36};
}  // namespace

ui::WidgetPtr coverDimPanel(ui::WidgetPtr child) {
  return ui::container({.padding = ui::EdgeInsets::symmetric(32, 20),
                        .decoration = {.color = kPanelColour.withAlpha(0.72f), .radius = 16}},
                       std::move(child));
}

ui::WidgetPtr coverPanel(ui::WidgetPtr child) {
  return ui::center(coverDimPanel(ui::sizedBox({.height = 400}, std::move(child))));
}

ui::WidgetPtr coverFrame(ui::WidgetPtr child, float width, float emphasis) {
  return ui::container({.width = width,
                        .padding = ui::EdgeInsets::symmetric(16, 10),
                        .alignment = ui::Alignment::center(),
                        .decoration = {.color = kFrameFill,
                                       .borderColor = ui::colors::white.withAlpha(emphasis),
                                       .borderWidth = 2,
                                       .radius = 12}},
                       ui::opacity(emphasis, std::move(child)));
}

}  // namespace qm

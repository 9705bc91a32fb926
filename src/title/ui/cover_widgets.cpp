/*
 * Supplies the back-key handler, panels, frame and control styles that the title's pages and the
 * in-game menu are put together from. Nothing here keeps state: a function either wraps the child
 * it is given and returns the result, or returns a plain style value. A page usually nests them
 * with the handler outermost, then a panel, then its controls.
 */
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
                                     if (ui::isAction(ui::Action::back, key)) back();
                                   }},
                              std::move(child));
}

namespace {
// The night sky's darkest purple, from the cover's own colours.
constexpr ui::Color kPanelColour{0x14, 0x10, 0x1E};
constexpr ui::Color kFrameFill{0x2A, 0x20, 0x36};
// Ramps of the art's palette, dark to light: rim, shadow, face, highlight.
constexpr ui::Color kInk{22, 17, 28};
// The styles below pick colours by index, up to 3, so both ramps must keep four entries in this
// order; reversing one would swap the lit and shaded edges.
constexpr ui::Color kNight[] = {{44, 33, 60}, {68, 48, 86}, {104, 68, 112}, {150, 92, 128}};
constexpr ui::Color kGreen[] = {{30, 54, 44}, {46, 86, 52}, {78, 124, 60}, {128, 168, 72}};
constexpr ui::Color kDusk{247, 186, 112};
}  // namespace

ui::WidgetPtr coverDimPanel(ui::WidgetPtr child, PanelFill fill) {
  // At 0.72 a white spot of the art still shows faintly: its red of 255 over the panel's 20 blends
  // to about 86.
  const float alpha = fill == PanelFill::dim ? 0.72f : 1.f;
  return ui::container({.padding = ui::EdgeInsets::symmetric(32, 20),
                        .decoration = {.color = kPanelColour.withAlpha(alpha), .radius = 16}},
                       std::move(child));
}

ui::WidgetPtr coverPanel(ui::WidgetPtr child, PanelFill fill) {
  // The fixed height gives a column that spaces its children evenly, as on the slot pages, room to
  // share out. The padding of coverDimPanel is added around it.
  return ui::center(coverDimPanel(ui::sizedBox({.height = 400}, std::move(child)), fill));
}

ui::WidgetPtr coverFrame(ui::WidgetPtr child, float width, float emphasis) {
  // Emphasis is applied to the border and the child separately. One opacity around the whole
  // container would thin the fill too and let the art show through an option not chosen.
  return ui::container({.width = width,
                        .padding = ui::EdgeInsets::symmetric(16, 10),
                        .alignment = ui::Alignment::center(),
                        .decoration = {.color = kFrameFill,
                                       .borderColor = ui::colors::white.withAlpha(emphasis),
                                       .borderWidth = 2,
                                       .radius = 12}},
                       ui::opacity(emphasis, std::move(child)));
}

ui::ButtonStyle coverPixelButton(float fontSize, bool on) {
  if (on) {
    return {.fontSize = fontSize,
            .foreground = ui::colors::white,
            .background = kGreen[2],
            .border = kGreen[0],
            .highlight = kGreen[3],
            .shadow = kGreen[1]};
  }
  // The face is index 1 here, against 2 in the green ramp, which keeps it darker behind the white
  // label. Its shadow therefore takes index 0, and the rim needs the separate kInk.
  return {.fontSize = fontSize,
          .foreground = ui::colors::white,
          .background = kNight[1],
          .border = kInk,
          .highlight = kNight[2],
          .shadow = kNight[0]};
}

ui::SliderStyle coverSlider() {
  // The thumb a step lighter than the buttons: it has no white label to stand out by.
  return {.thumb = kNight[2],
          .rim = kInk,
          .highlight = kNight[3],
          .shadow = kNight[0],
          .filled = kDusk};
}

}  // namespace qm

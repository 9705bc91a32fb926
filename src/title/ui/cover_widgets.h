#pragma once

#include <functional>

#include "platform/ui/buttons.h"
#include "platform/ui/slider.h"
#include "platform/ui/widget.h"

namespace qm {

// Pieces the title screen's sub-pages share.

// Escape (the desktop's "back") calls `back`; everything else passes through to `child`.
ui::WidgetPtr coverBackHandler(std::function<void()> back, ui::WidgetPtr child);

// How much of what lies below a panel shows through it: the cover's art through a title
// sub-page's (dim), nothing through a page shown as a dialog over a game and its menu (solid).
enum class PanelFill { dim, solid };

// A dim panel behind a sub-page's controls, so they read over the bright art of the cover.
ui::WidgetPtr coverDimPanel(ui::WidgetPtr child, PanelFill fill = PanelFill::dim);

// The centred dim panel 400 high that the difficulty, save and load pages are drawn in.
ui::WidgetPtr coverPanel(ui::WidgetPtr child, PanelFill fill = PanelFill::dim);

// A rounded white frame on a solid fill, the look of the difficulty buttons and the slot tiles.
// Below an `emphasis` of 1 (an option not chosen) the frame and the child fade, not the fill.
ui::WidgetPtr coverFrame(ui::WidgetPtr child, float width, float emphasis = 1);

// The pixel-art buttons of the settings pages, in the night ramp of the cover's sky; a toggle
// that is `on` in the green ramp.
ui::ButtonStyle coverPixelButton(float fontSize, bool on = false);

// The sliders of the settings pages: a night-ramp thumb over a groove lit in the dusk's orange.
ui::SliderStyle coverSlider();

}  // namespace qm

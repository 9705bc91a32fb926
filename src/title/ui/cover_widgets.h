#pragma once

#include <functional>

#include "platform/ui/widget.h"

namespace qm {

// Pieces the title screen's sub-pages share.

// Escape (the desktop's "back") calls `back`; everything else passes through to `child`.
ui::WidgetPtr coverBackHandler(std::function<void()> back, ui::WidgetPtr child);

// A dim panel behind a sub-page's controls, so they read over the bright art of the cover.
ui::WidgetPtr coverDimPanel(ui::WidgetPtr child);

// The centred dim panel 400 high that the difficulty, save and load pages are drawn in.
ui::WidgetPtr coverPanel(ui::WidgetPtr child);

// A rounded white frame on a solid fill, the look of the difficulty buttons and the slot tiles.
// Below an `emphasis` of 1 (an option not chosen) the frame and the child fade, not the fill.
ui::WidgetPtr coverFrame(ui::WidgetPtr child, float width, float emphasis = 1);

}  // namespace qm

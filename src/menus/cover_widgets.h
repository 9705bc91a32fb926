#pragma once

#include <functional>

#include "platform/ui/widget.h"

namespace qm {

// Pieces the title screen's sub-pages share.

// Escape (the desktop's "back") calls `back`; everything else passes through to `child`.
ui::WidgetPtr coverBackHandler(std::function<void()> back, ui::WidgetPtr child);

// The centred panel 400 high that the difficulty, save and load pages are drawn in.
ui::WidgetPtr coverPanel(ui::WidgetPtr child);

// A rounded white frame, the look of the difficulty buttons and the slot tiles.
ui::WidgetPtr coverFrame(ui::WidgetPtr child, float width, float opacity = 1);

}  // namespace qm

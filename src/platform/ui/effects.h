#pragma once

#include "platform/ui/widget.h"

namespace qm::ui {

// Draws the child at `opacity` (0..1) times the current opacity; it still takes input.
WidgetPtr opacity(float opacity, WidgetPtr child);
// Draws (and hit-tests) the child scaled by `factor` about the centre of its box; layout is
// unchanged.
WidgetPtr scale(float factor, WidgetPtr child);
// Draws only the part of the child inside this widget's box.
WidgetPtr clipRect(WidgetPtr child);

}  // namespace qm::ui

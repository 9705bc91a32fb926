#pragma once

#include "platform/ui/buttons.h"
#include "platform/ui/widget.h"

namespace qm {

// The side of the tower screen's square buttons.
inline constexpr float kSquareButtonSide = 48;

// The rotate button: a brown square with rounded corners showing an arrow turning to the left.
// The tower panel, and the tutorial's picture of it, use it. Key "rotate-button".
ui::WidgetPtr rotateButton(ui::VoidCallback onPressed);

// The exit button: a brown square with rounded corners showing an arrow leaving a door frame.
// Key "exit-button".
ui::WidgetPtr exitButton(ui::VoidCallback onPressed);

}  // namespace qm

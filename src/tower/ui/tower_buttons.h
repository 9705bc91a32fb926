#pragma once

#include "platform/core/catalogue.h"
#include "platform/ui/buttons.h"
#include "platform/ui/widget.h"
#include "state/game_content.h"

namespace qm {

// The side of the tower screen's square buttons.
inline constexpr float kSquareButtonSide = 48;

// The rotate button: a brown square with rounded corners showing an arrow turning to the left.
// The tower panel, and the tutorial's picture of it, use it. Key "rotate-button".
ui::WidgetPtr rotateButton(ui::VoidCallback onPressed);

// The exit button: a brown square with rounded corners showing an arrow leaving a door frame.
// Key "exit-button".
ui::WidgetPtr exitButton(ui::VoidCallback onPressed);

// How many of the goal's six rows are done: the lowest column's height, at most six.
int rowsDone(const IntMap& towerBuilt);
// "Rows done: 2 of 6", on a dark strip as high as the square buttons. Key "rows-done".
// The badge's words: {done} rows of the {goal} the tower needs.
inline constexpr const char* kRowsDone = N_("Rows done: {done} of {goal}");
ui::WidgetPtr rowsBadge(int done);

}  // namespace qm

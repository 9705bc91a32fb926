#pragma once

#include "platform/ui/widget.h"
#include "state/game_content.h"

namespace qm {

// What an occupied save slot's tile shows: the player's name (larger, upper part) with the mark of
// a built tower ("Tower built", keyed "slot-finished") when the play-through is finished, and
// below it the difficulty, the day and the savings.
ui::WidgetPtr slotTileContent(const GameContent& record);

}  // namespace qm

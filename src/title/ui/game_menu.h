#pragma once

#include <SDL2/SDL_keycode.h>

#include <functional>
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/widget.h"

namespace qm {

// The menu a game screen opens on Escape or the gamepad's Start: Resume, Options, Controls and,
// where leaving costs something the player must be told, Leave to title. The field shows it as
// its pause panel; the tower and the story scenes open it as a dialog.

// True for the inputs of `pause` (input_map.h), which open and close the menu: by default Escape,
// the Pause key and the gamepad's Start.
bool isMenuKey(SDL_Keycode key);

struct GameMenuOptions {
  std::string title{};  // "Menu" when empty
  // "Resume": closes the menu.
  std::function<void()> resume;
  // "Leave to title"; when empty the menu does not offer it.
  std::function<void()> leave{};
  // "Quit game"; when empty the menu does not offer it.
  std::function<void()> quit{};
};

// The menu's choices on the title sub-pages' dim panel. `context` is the screen it is built in,
// from which Options and Controls open as dialogs.
ui::WidgetPtr gameMenuPanel(ui::BuildContext& context, GameMenuOptions options);

// Opens the menu without Leave to title as a dialog over the screen of `context`; Resume, Escape,
// Start or a tap outside closes it.
ui::DialogHandle showGameMenu(ui::BuildContext& context);

// `child`, with Escape and Start opening the game menu when nothing inside `child` took them.
ui::WidgetPtr gameMenuKeys(ui::BuildContext& context, ui::WidgetPtr child);

}  // namespace qm

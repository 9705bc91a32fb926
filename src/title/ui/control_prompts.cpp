#include "title/ui/control_prompts.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <vector>

#include "platform/core/catalogue.h"
#include "platform/ui/input_map.h"

namespace qm {

namespace {

// The inputs of `actions` for the device in hand, side by side: the first input of each joined
// by slashes, then the second of each, and so on, as far as all of them have one
// ("Up/Down or W/S").
std::string alongside(const std::vector<ui::Action>& actions) {
  const ui::InputMap& map = ui::inputMap();
  const bool pad = map.device() != ui::InputDevice::keyboard;
  std::vector<const std::vector<ui::Binding>*> lists;
  std::size_t depth = SIZE_MAX;
  for (ui::Action a : actions) {
    const std::vector<ui::Binding>* list = pad ? &map.buttons(a) : &map.keys(a);
    if (list->empty()) list = pad ? &map.keys(a) : &map.buttons(a);
    lists.push_back(list);
    depth = std::min(depth, list->size());
  }
  std::string out;
  for (std::size_t i = 0; i < depth; ++i) {
    std::string set;
    for (std::size_t j = 0; j < lists.size(); ++j) {
      if (j > 0) set += "/";
      set += ui::inputName((*lists[j])[i], map.device());
    }
    // TRANSLATORS: two sets of keys that do the same, as "Up/Down or W/S".
    out = i == 0 ? set : fmt(tr("{first} or {second}"), {{"first", out}, {"second", set}});
  }
  return out;
}

// The inputs of `action` for the device in hand as a sentence names them: "Enter or Space". The
// keypad's Enter is left out beside the main one: to a player they are one key.
std::string eitherOf(ui::Action action) {
  const ui::InputMap& map = ui::inputMap();
  const bool pad = map.device() != ui::InputDevice::keyboard && !map.buttons(action).empty();
  const std::vector<ui::Binding>& list = pad ? map.buttons(action) : map.keys(action);
  const auto bound = [&list](SDL_Keycode key) {
    return std::find(list.begin(), list.end(), ui::Binding{key, 0}) != list.end();
  };
  std::string out;
  for (const ui::Binding& b : list) {
    if (b == ui::Binding{SDLK_KP_ENTER, 0} && bound(SDLK_RETURN)) continue;
    const std::string name = ui::inputName(b, map.device());
    out = out.empty() ? name : fmt(tr("{first} or {second}"), {{"first", out}, {"second", name}});
  }
  return out;
}

bool padInHand() {
  return ui::inputMap().device() != ui::InputDevice::keyboard;
}

}  // namespace

std::string walkPrompt() {
  const std::string walk = alongside(
      {ui::Action::walkUp, ui::Action::walkDown, ui::Action::walkLeft, ui::Action::walkRight});
  if (padInHand()) {
    const auto onDpad = [](ui::Action a) {
      return ui::inputMap().buttons(a) == ui::actionInfo(a).buttons;
    };
    const bool dpad = onDpad(ui::Action::walkUp) && onDpad(ui::Action::walkDown) &&
                      onDpad(ui::Action::walkLeft) && onDpad(ui::Action::walkRight);
    if (dpad) return tr("You can walk with the left stick or the d-pad.");
    // TRANSLATORS: {keys} names the controls, as "Up/Down/Left/Right or W/S/A/D".
    return fmt(tr("You can walk with the left stick or {keys}."), {{"keys", walk}});
  }
  return fmt(tr("You can drag the screen, or walk with {keys}."), {{"keys", walk}});
}

std::string placeBlockPrompt() {
  const std::string take = eitherOf(ui::Action::confirm);
  const std::string move = alongside({ui::Action::moveBlockLeft, ui::Action::moveBlockRight});
  if (padInHand()) {
    // TRANSLATORS: {take} names a button ("A"), {move} the controls that move a block
    // ("LB/RB").
    return fmt(tr("Press {take} on a block to take it up, move it with {move} and press {take} to "
                  "place it."),
               {{"take", take}, {"move", move}});
  }
  return fmt(tr("Drag a block onto the tower, or take one up with {take}, move it with {move} and "
                "place it with {take}."),
             {{"take", take}, {"move", move}});
}

}  // namespace qm

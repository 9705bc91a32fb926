#include "title/ui/control_prompts.h"

#include <vector>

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
    if (i > 0) out += " or ";
    for (std::size_t j = 0; j < lists.size(); ++j) {
      if (j > 0) out += "/";
      out += ui::inputName((*lists[j])[i], map.device());
    }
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
    return "You can walk with the left stick or " + (dpad ? std::string("the d-pad") : walk) + ".";
  }
  return "You can drag the screen, or walk with " + walk + ".";
}

std::string placeBlockPrompt() {
  const std::string take = ui::inputMap().prompt(ui::Action::confirm);
  const std::string move = alongside({ui::Action::moveBlockLeft, ui::Action::moveBlockRight});
  if (padInHand()) {
    return "Press " + take + " on a block to take it up, move it with " + move + " and press " +
           take + " to place it.";
  }
  return "Drag a block onto the tower, or take one up with " + take + ", move it with " + move +
         " and place it with " + take + ".";
}

}  // namespace qm

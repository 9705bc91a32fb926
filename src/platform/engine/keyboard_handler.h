#pragma once

#include <cstdint>
#include <set>

namespace qm::engine {

// The engine's own key codes, so the core needs no toolkit header. The four arrows are the
// directions the figure walks: the game view sends them for the walking actions of the input
// table, whatever keys or buttons those are bound to. Any other input is held under its own code
// (the toolkit's; printable keys are their ASCII code in lower case, KeyCode{'a'}).
enum class KeyCode : std::int32_t {
  unknown = 0,
  backspace = 8,
  tab = 9,
  enter = 13,
  escape = 27,
  space = ' ',
  arrowUp = 0x10000,
  arrowDown,
  arrowLeft,
  arrowRight,
};

enum class KeyAction { down, up };

struct KeyEvent {
  KeyCode key = KeyCode::unknown;
  KeyAction action = KeyAction::down;
};

using KeySet = std::set<KeyCode>;

// A component that wants keys. Every such component in the tree hears every key event, in
// drawing order, with the set of keys held after the event.
class KeyboardHandler {
 public:
  virtual ~KeyboardHandler() = default;
  virtual void onKeyEvent(const KeyEvent& event, const KeySet& held) = 0;
};

}  // namespace qm::engine

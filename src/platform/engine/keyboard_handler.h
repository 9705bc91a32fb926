#pragma once

#include <cstdint>
#include <set>

namespace qm::engine {

// The engine's own key codes, so the core needs no toolkit header. Printable keys use their
// ASCII code in lower case (KeyCode{'a'}); the others have names. The game view translates.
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

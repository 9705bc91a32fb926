#pragma once

// The game's one table of controls. Every action a key or a gamepad button can do is declared
// once (actionTable()), with its default keys and buttons, the place of the game it lives in and
// its label; screens ask the map whether an input is an action ("is this `back`?") and never
// name a key themselves. The Controls page is drawn from the same table and remaps it.
//
// An input is an `InputCode`: a key as SDL codes it, or a gamepad button, which has a code of
// its own apart from every key's (padButton()). The gamepad sends its buttons, and the table
// says what they mean.

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::ui {

using InputCode = SDL_Keycode;

// Gamepad buttons sit above every key code SDL makes (keys are below 2^30 | 512).
inline constexpr InputCode kPadButtonBase = InputCode(1) << 30 | 0x10000;

constexpr InputCode padButton(SDL_GameControllerButton button) {
  return kPadButtonBase + InputCode(button);
}
constexpr bool isPadButton(InputCode code) {
  return code >= kPadButtonBase;
}

enum class Action : std::uint8_t {
  walkUp,
  walkDown,
  walkLeft,
  walkRight,
  pause,
  moveBlockLeft,
  moveBlockRight,
  putBlockBack,
  nextLine,
  confirm,
  back,
  focusNext,
  focusPrevious,
  focusUp,
  focusDown,
  focusLeft,
  focusRight,
  scrollUp,
  scrollDown,
  fullscreen,
  frameFigure,
};
inline constexpr int kActionCount = int(Action::frameFigure) + 1;

// Where an action is heard. Two actions may share an input only in places that never meet.
enum class ActionPlace : std::uint8_t {
  field,        // walking the worker
  blockInHand,  // the tower, while a block taken with the keys hangs over it
  play,         // the field, the tower and the story alike
  story,        // the story scenes
  menus,        // buttons, sliders, lists and dialogs
  everywhere,   // the window itself
};
// Whether actions of places `a` and `b` can hear the same input.
bool placesMeet(ActionPlace a, ActionPlace b);

// One input of an action; `mods` are modifiers that must be held with it (Alt for Alt+Return).
struct Binding {
  InputCode code = SDLK_UNKNOWN;
  std::uint16_t mods = 0;
  friend bool operator==(const Binding&, const Binding&) = default;
};

struct ActionInfo {
  Action action;
  std::string_view name;  // the settings file's name: "walk_up"
  ActionPlace place;
  std::string_view label;  // what the Controls page says: "Walk up"
  std::vector<Binding> keys;
  std::vector<Binding> buttons;
  // Only keys: the window itself answers it, before any gamepad button could reach it.
  bool keysOnly = false;
};

// Every action with its defaults, in the order the Controls page lists them.
const std::vector<ActionInfo>& actionTable();
const ActionInfo& actionInfo(Action action);
std::optional<Action> actionNamed(std::string_view name);

// The device the player used last, which names the controls in prompts.
enum class InputDevice : std::uint8_t { keyboard, xboxPad, playStationPad, nintendoPad };

// The name of an input for the player in the language in force: "W", "Up", "Alt+Enter", "A",
// "Cross" in English, "Hoch" and "Alt+Eingabe" in German. Buttons are named
// as the pad `device` labels them (a keyboard names them as an Xbox pad does).
std::string inputName(const Binding& b, InputDevice device = InputDevice::keyboard);
// The name the settings file keeps an input under: a key's SDL name ("W", "Up", "Alt+Return"),
// a button's "Pad" name ("PadA", "PadDpUp"). Parsing returns nothing for a name it cannot read.
std::string bindingText(const Binding& b);
std::optional<Binding> parseBinding(std::string_view text);

// The actions' inputs now: the defaults with what the player changed over them. One map serves
// the whole game (inputMap()); UI thread only.
class InputMap {
 public:
  InputMap();

  // Whether `code` pressed with `mods` is `action`. A binding with modifiers needs them held; one
  // without does not match while a modifier another binding of the same input needs is held
  // (Shift+Tab is not Tab).
  bool is(Action action, InputCode code, std::uint16_t mods = 0) const;
  // The action of `place` (or a place it meets) that `code` is, if any.
  std::optional<Action> actionOf(InputCode code, ActionPlace place) const;

  const std::vector<Binding>& keys(Action action) const;
  const std::vector<Binding>& buttons(Action action) const;
  bool isDefault(Action action) const;

  // What a remap did: taken, refused because the input is the other action's only one, or taken
  // from the other action (which keeps its other inputs).
  enum class Remap { taken, refused, movedFromOther };
  struct RemapResult {
    Remap outcome = Remap::taken;
    std::optional<Action> other;
  };
  // Makes `input` the one key (or, for a button, the one button) of `action`. An input that
  // another action of a meeting place has is taken from it when it has another; when it is that
  // action's only one, the remap is refused. No action is left without an input.
  RemapResult remap(Action action, const Binding& input);
  void resetToDefaults();

  // The bindings that differ from the defaults, as the settings file keeps them: action name to
  // "W,Up;PadDpUp" (keys, a semicolon, buttons).
  std::map<std::string, std::string> changed() const;
  // Sets every action to its defaults and then the lines of `changed` over them. A line that
  // cannot be read leaves its action at the defaults, with one console line.
  void load(const std::map<std::string, std::string>& changed);
  // Heard after every change made by remap() and resetToDefaults() (the game keeps the settings).
  void setOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

  InputDevice device() const { return device_; }
  // Returns whether it changed.
  bool setDevice(InputDevice device);

  // The inputs of `action` for the device in hand, as the player reads them: "W, Up" or "A".
  std::string prompt(Action action) const;

 private:
  struct Entry {
    std::vector<Binding> keys;
    std::vector<Binding> buttons;
  };
  bool matches(const Binding& b, InputCode code, std::uint16_t mods) const;
  Entry entries_[kActionCount];
  InputDevice device_ = InputDevice::keyboard;
  std::function<void()> onChanged_;
};

// The key that gives up waiting for a new input on the Controls page: Escape, whatever Escape
// is bound to (so it can never be lost).
bool cancelsWaiting(InputCode code);

// The game's one map.
InputMap& inputMap();
// Shorthand for inputMap().is(...).
inline bool isAction(Action action, InputCode code, std::uint16_t mods = 0) {
  return inputMap().is(action, code, mods);
}

}  // namespace qm::ui

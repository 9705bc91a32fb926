/*
 * Maps what a player does (walking, pausing, moving the focus) to the keys and gamepad buttons
 * that trigger it. actionTable() holds the defaults, and InputMap copies them into entries_,
 * indexed by the action's number, so the table's order is part of the contract. Input is asked
 * about through is() and actionOf(), while remap(), load() and resetToDefaults() rewrite the
 * entries. An input has two spellings: bindingText() and parseBinding() use a fixed one for the
 * settings, and inputName() and prompt() a translated one for the player. The device last set
 * decides whether prompts show keys or buttons, and whose labels.
 */
#include "platform/ui/input_map.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "platform/core/catalogue.h"

namespace qm::ui {

namespace {

using B = Binding;

// Wraps a button as a binding without modifiers, so keys and buttons can share the Binding type
// and the same matching code.
constexpr B pad(SDL_GameControllerButton b) {
  return {padButton(b), 0};
}

// A gamepad button: its name in the settings file, and its label on each kind of pad. Buttons are
// read by their place on the pad (SDL's A is the lower face button on every pad).
struct PadName {
  SDL_GameControllerButton button;
  // Independent of the kind of pad, so a saved setting means the same button whichever pad is
  // plugged in.
  std::string_view file;
  std::string_view xbox;
  std::string_view playStation;
  // The face letters are swapped against the Xbox ones because the place on the pad counts: the
  // lower button reads "A" there and "B" here.
  std::string_view nintendo;
};

// A button that can be bound needs a row here: without one, padName() finds nothing and its code
// is named as if it were a key. Labels marked N_ are translated when inputName() looks them up.
constexpr PadName kPadNames[] = {
    {SDL_CONTROLLER_BUTTON_A, "PadA", "A", N_("Cross"), "B"},
    {SDL_CONTROLLER_BUTTON_B, "PadB", "B", N_("Circle"), "A"},
    {SDL_CONTROLLER_BUTTON_X, "PadX", "X", N_("Square"), "Y"},
    {SDL_CONTROLLER_BUTTON_Y, "PadY", "Y", N_("Triangle"), "X"},
    {SDL_CONTROLLER_BUTTON_BACK, "PadBack", "View", "Share", "Minus"},
    {SDL_CONTROLLER_BUTTON_START, "PadStart", "Menu", "Options", "Plus"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "PadLeftStick", N_("Left stick"), "L3", N_("Left stick")},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "PadRightStick", N_("Right stick"), "R3", N_("Right stick")},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "PadLB", "LB", "L1", "L"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "PadRB", "RB", "R1", "R"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "PadUp", N_("D-pad up"), N_("D-pad up"), N_("D-pad up")},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "PadDown", N_("D-pad down"), N_("D-pad down"),
     N_("D-pad down")},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "PadLeft", N_("D-pad left"), N_("D-pad left"),
     N_("D-pad left")},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "PadRight", N_("D-pad right"), N_("D-pad right"),
     N_("D-pad right")},
};

// Null tells the callers that the code is to be named as a key.
const PadName* padName(InputCode code) {
  for (const PadName& p : kPadNames) {
    if (padButton(p.button) == code) return &p;
  }
  return nullptr;
}

// Keys whose SDL name would read as the list's own punctuation.
constexpr std::pair<SDL_Keycode, std::string_view> kSpelledKeys[] = {{SDLK_COMMA, "Comma"},
                                                                     {SDLK_SEMICOLON, "Semicolon"},
                                                                     {SDLK_PLUS, "Plus"},
                                                                     {SDLK_EQUALS, "Equals"}};

// The order here is the order prefixes are written in. Each name carries its "+", so
// parseBinding() can strip it in one piece.
constexpr std::pair<std::uint16_t, std::string_view> kModifiers[] = {
    {KMOD_ALT, "Alt+"}, {KMOD_CTRL, "Ctrl+"}, {KMOD_SHIFT, "Shift+"}};

// The untranslated name, as the settings spell it. The spelled keys go first because load() splits
// a line at commas, and "+" closes a modifier.
std::string keyName(SDL_Keycode key) {
  for (const auto& [k, name] : kSpelledKeys) {
    if (k == key) return std::string(name);
  }
  const char* name = SDL_GetKeyName(key);
  return name ? name : "";
}

// Ctrl and Shift together give "Ctrl+Shift+", whichever was pressed first.
std::string modifierPrefix(std::uint16_t mods) {
  std::string out;
  for (const auto& [mod, name] : kModifiers) {
    // SDL's KMOD_CTRL and its like hold the bits of both the left and the right key, so either
    // side is enough.
    if ((mods & mod) != 0) out += name;
  }
  return out;
}

// The keys a player reads under their own name in their language: the names printed on a
// keyboard, which differ from language to language ("Entrée", "Leertaste"). Letters and digits,
// and keys named by their own sign, read as SDL names them.
constexpr std::pair<SDL_Keycode, std::string_view> kShownKeys[] = {
    {SDLK_RETURN, NC_("key", "Enter")},
    {SDLK_KP_ENTER, NC_("key", "Keypad Enter")},
    {SDLK_ESCAPE, NC_("key", "Esc")},
    {SDLK_SPACE, NC_("key", "Space")},
    {SDLK_BACKSPACE, NC_("key", "Backspace")},
    {SDLK_TAB, NC_("key", "Tab")},
    {SDLK_DELETE, NC_("key", "Delete")},
    {SDLK_INSERT, NC_("key", "Insert")},
    {SDLK_HOME, NC_("key", "Home")},
    {SDLK_END, NC_("key", "End")},
    {SDLK_PAGEUP, NC_("key", "Page Up")},
    {SDLK_PAGEDOWN, NC_("key", "Page Down")},
    {SDLK_UP, NC_("key", "Up")},
    {SDLK_DOWN, NC_("key", "Down")},
    {SDLK_LEFT, NC_("key", "Left")},
    {SDLK_RIGHT, NC_("key", "Right")},
    {SDLK_COMMA, NC_("key", "Comma")},
    {SDLK_SEMICOLON, NC_("key", "Semicolon")},
    {SDLK_PLUS, NC_("key", "Plus")},
    {SDLK_EQUALS, NC_("key", "Equals")},
};

// Kept apart from kModifiers so that a change of language alters what the player reads but not
// what the settings contain.
constexpr std::pair<std::uint16_t, std::string_view> kShownModifiers[] = {
    {KMOD_ALT, NC_("key", "Alt+")},
    {KMOD_CTRL, NC_("key", "Ctrl+")},
    {KMOD_SHIFT, NC_("key", "Shift+")}};

// What the player reads for a key with its modifiers, in the language in force.
std::string shownKeyName(SDL_Keycode key, std::uint16_t mods) {
  std::string out;
  for (const auto& [mod, name] : kShownModifiers) {
    if ((mods & mod) != 0) out += trKey(name);
  }
  for (const auto& [k, name] : kShownKeys) {
    if (k == key) return out + trKey(name);
  }
  // Keys without a translated name, such as letters, fall back to SDL's name; the modifiers before
  // it are still translated.
  return out + keyName(key);
}

// Lets a settings line be written with blanks around its commas, as in "Up, W".
std::string trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

// Rows must follow the order of the Action enum, since actionInfo() and entries_ are indexed by
// its number. The order also decides which action actionOf() reports first.
const std::vector<ActionInfo>& actionTable() {
  using enum Action;
  using P = ActionPlace;
  // Defaults repeat a binding only between places that do not meet: Escape is in pause (play),
  // putBlockBack (blockInHand) and back (menus). Where places do meet, modifiers tell the bindings
  // apart, as with Return and Alt+Return.
  static const std::vector<ActionInfo> table = {
      {walkUp,
       "walk_up",
       P::field,
       N_("Walk up"),
       {{SDLK_UP}, {SDLK_w}},
       {pad(SDL_CONTROLLER_BUTTON_DPAD_UP)}},
      {walkDown,
       "walk_down",
       P::field,
       N_("Walk down"),
       {{SDLK_DOWN}, {SDLK_s}},
       {pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN)}},
      {walkLeft,
       "walk_left",
       P::field,
       N_("Walk left"),
       {{SDLK_LEFT}, {SDLK_a}},
       {pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT)}},
      {walkRight,
       "walk_right",
       P::field,
       N_("Walk right"),
       {{SDLK_RIGHT}, {SDLK_d}},
       {pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}},
      {pause,
       "pause",
       P::play,
       N_("Pause, or the game menu"),
       {{SDLK_ESCAPE}, {SDLK_PAUSE}},
       {pad(SDL_CONTROLLER_BUTTON_START)}},
      {moveBlockLeft,
       "move_block_left",
       P::blockInHand,
       N_("Move the block left"),
       {{SDLK_LEFT}, {SDLK_a}},
       {pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT)}},
      {moveBlockRight,
       "move_block_right",
       P::blockInHand,
       N_("Move the block right"),
       {{SDLK_RIGHT}, {SDLK_d}},
       {pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}},
      {putBlockBack,
       "put_block_back",
       P::blockInHand,
       N_("Put the block back"),
       {{SDLK_ESCAPE}},
       {pad(SDL_CONTROLLER_BUTTON_B)}},
      {nextLine,
       "next_line",
       P::story,
       N_("Next line"),
       {{SDLK_RETURN}, {SDLK_KP_ENTER}, {SDLK_SPACE}, {SDLK_RIGHT}},
       {pad(SDL_CONTROLLER_BUTTON_A)}},
      {confirm,
       "confirm",
       P::menus,
       N_("Press; take, place a block"),
       {{SDLK_RETURN}, {SDLK_KP_ENTER}, {SDLK_SPACE}},
       {pad(SDL_CONTROLLER_BUTTON_A)}},
      {back,
       "back",
       P::menus,
       N_("Back, close a question"),
       {{SDLK_ESCAPE}, {SDLK_AC_BACK}},
       {pad(SDL_CONTROLLER_BUTTON_B)}},
      {focusNext, "focus_next", P::menus, N_("Next button"), {{SDLK_TAB}}, {}},
      {focusPrevious,
       "focus_previous",
       P::menus,
       N_("Previous button"),
       {{SDLK_TAB, KMOD_SHIFT}},
       {}},
      {focusUp,
       "focus_up",
       P::menus,
       N_("Button above"),
       {{SDLK_UP}},
       {pad(SDL_CONTROLLER_BUTTON_DPAD_UP)}},
      {focusDown,
       "focus_down",
       P::menus,
       N_("Button below"),
       {{SDLK_DOWN}},
       {pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN)}},
      {focusLeft,
       "focus_left",
       P::menus,
       N_("Button left; slider down"),
       {{SDLK_LEFT}},
       {pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT)}},
      {focusRight,
       "focus_right",
       P::menus,
       N_("Button right; slider up"),
       {{SDLK_RIGHT}},
       {pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}},
      {scrollUp,
       "scroll_up",
       P::menus,
       N_("Scroll a list up"),
       {{SDLK_PAGEUP}},
       {pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)}},
      {scrollDown,
       "scroll_down",
       P::menus,
       N_("Scroll a list down"),
       {{SDLK_PAGEDOWN}},
       {pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)}},
      {fullscreen,
       "fullscreen",
       P::everywhere,
       N_("Fullscreen on or off"),
       {{SDLK_F11}, {SDLK_RETURN, KMOD_ALT}, {SDLK_KP_ENTER, KMOD_ALT}},
       {},
       true},
      {frameFigure,
       "frame_figure",
       P::everywhere,
       N_("Frame rate on or off"),
       {{SDLK_F3}},
       {},
       true},
  };
  return table;
}

const ActionInfo& actionInfo(Action action) {
  const ActionInfo& info = actionTable()[std::size_t(action)];
  // Checks the row against the action asked for, so a row added out of order shows up in a debug
  // build.
  assert(info.action == action && "actionTable() must list the actions in their order");
  return info;
}

// The match is exact, including case; load() reports a name that gives nothing.
std::optional<Action> actionNamed(std::string_view name) {
  for (const ActionInfo& a : actionTable()) {
    if (a.name == name) return a.action;
  }
  return std::nullopt;
}

// Tells whether two places can compete for the same input, in either order of arguments. Play
// covers field and story, but those two do not meet each other, which is why Right can both walk
// and advance a story.
bool placesMeet(ActionPlace a, ActionPlace b) {
  if (a == b || a == ActionPlace::everywhere || b == ActionPlace::everywhere) return true;
  const auto playMeets = [](ActionPlace p) {
    return p == ActionPlace::field || p == ActionPlace::story;
  };
  return (a == ActionPlace::play && playMeets(b)) || (b == ActionPlace::play && playMeets(a));
}

std::string inputName(const Binding& b, InputDevice device) {
  if (const PadName* p = padName(b.code)) {
    switch (device) {
      case InputDevice::playStationPad:
        return tr(p->playStation);
      case InputDevice::nintendoPad:
        return tr(p->nintendo);
      // Also serves the keyboard as device, which happens when prompt() has only buttons to show.
      default:
        return tr(p->xbox);
    }
  }
  return shownKeyName(b.code, b.mods);
}

// The inverse of parseBinding(). A pad button is written without modifiers.
std::string bindingText(const Binding& b) {
  if (const PadName* p = padName(b.code)) return std::string(p->file);
  return modifierPrefix(b.mods) + keyName(b.code);
}

std::optional<Binding> parseBinding(std::string_view text) {
  for (const PadName& p : kPadNames) {
    if (text == p.file) return Binding{padButton(p.button), 0};
  }
  Binding b;
  // Passes repeat until one strips nothing, so prefixes may come in any order: "Shift+Ctrl+A"
  // loses "Shift+" in the first pass and "Ctrl+" in the second, leaving "A".
  for (bool more = true; more;) {
    more = false;
    for (const auto& [mod, prefix] : kModifiers) {
      // The strict comparison leaves something after the prefix, so a lone "Ctrl+" is not stripped
      // down to an empty name.
      if (text.size() > prefix.size() && text.starts_with(prefix)) {
        b.mods |= mod;
        text.remove_prefix(prefix.size());
        more = true;
      }
    }
  }
  for (const auto& [k, name] : kSpelledKeys) {
    if (text == name) {
      b.code = k;
      return b;
    }
  }
  if (text.empty()) return std::nullopt;
  // SDL wants a terminated string, which a string_view does not promise, hence the copy.
  const SDL_Keycode key = SDL_GetKeyFromName(std::string(text).c_str());
  if (key == SDLK_UNKNOWN) return std::nullopt;
  b.code = key;
  return b;
}

InputMap::InputMap() {
  resetToDefaults();
}

bool InputMap::matches(const Binding& b, InputCode code, std::uint16_t mods) const {
  if (b.code != code) return false;
  // One shared bit is enough because KMOD_ALT and the others cover the left and right key.
  if (b.mods != 0) return (mods & b.mods) != 0;
  // Without modifiers of its own, a binding stays quiet while a modifier is held that another
  // binding of the same input needs.
  for (const Entry& e : entries_) {
    for (const auto* list : {&e.keys, &e.buttons}) {
      for (const Binding& other : *list) {
        // With the defaults, Return while Alt is held is not confirm, as Alt+Return belongs to
        // fullscreen; with Ctrl held it still is, as no binding of Return needs Ctrl. Every action
        // is searched, whatever its place.
        if (other.code == code && other.mods != 0 && (mods & other.mods) != 0) return false;
      }
    }
  }
  return true;
}

bool InputMap::is(Action action, InputCode code, std::uint16_t mods) const {
  const Entry& e = entries_[std::size_t(action)];
  const auto& list = isPadButton(code) ? e.buttons : e.keys;
  return std::ranges::any_of(list, [&](const Binding& b) { return matches(b, code, mods); });
}

// The first action in table order wins among those whose place meets the given one.
std::optional<Action> InputMap::actionOf(InputCode code, ActionPlace place) const {
  for (const ActionInfo& a : actionTable()) {
    if (placesMeet(a.place, place) && is(a.action, code)) return a.action;
  }
  return std::nullopt;
}

const std::vector<Binding>& InputMap::keys(Action action) const {
  return entries_[std::size_t(action)].keys;
}

const std::vector<Binding>& InputMap::buttons(Action action) const {
  return entries_[std::size_t(action)].buttons;
}

// The comparison minds the order: the same keys listed the other way round count as changed.
bool InputMap::isDefault(Action action) const {
  const ActionInfo& info = actionInfo(action);
  const Entry& e = entries_[std::size_t(action)];
  return e.keys == info.keys && e.buttons == info.buttons;
}

// Gives the action this one input in place of its whole list of that kind, keys or buttons, and
// takes it from actions whose places meet. The other kind is left alone.
InputMap::RemapResult InputMap::remap(Action action, const Binding& input) {
  const bool button = isPadButton(input.code);
  const ActionInfo& info = actionInfo(action);
  if (button && info.keysOnly) return {Remap::refused, std::nullopt};
  const auto listOf = [button](Entry& e) -> std::vector<Binding>& {
    return button ? e.buttons : e.keys;
  };
  RemapResult result;
  // Refused first, before anything changes.
  for (const ActionInfo& other : actionTable()) {
    if (other.action == action || !placesMeet(other.place, info.place)) continue;
    std::vector<Binding>& list = listOf(entries_[std::size_t(other.action)]);
    if (std::ranges::find(list, input) == list.end()) continue;
    // An action must not lose its last input of a kind. Up for scrollUp is refused, naming
    // focusUp, which has no other key; Escape for walkUp is allowed, since pause still has the
    // Pause key.
    if (list.size() == 1) return {Remap::refused, other.action};
  }
  for (const ActionInfo& other : actionTable()) {
    if (other.action == action || !placesMeet(other.place, info.place)) continue;
    std::vector<Binding>& list = listOf(entries_[std::size_t(other.action)]);
    // If several actions lose the input, the last one in table order is reported.
    if (std::erase(list, input) != 0) result = {Remap::movedFromOther, other.action};
  }
  listOf(entries_[std::size_t(action)]) = {input};
  if (onChanged_) onChanged_();
  return result;
}

void InputMap::resetToDefaults() {
  for (const ActionInfo& a : actionTable()) {
    entries_[std::size_t(a.action)] = {a.keys, a.buttons};
  }
  if (onChanged_) onChanged_();
}

std::map<std::string, std::string> InputMap::changed() const {
  std::map<std::string, std::string> out;
  for (const ActionInfo& a : actionTable()) {
    if (isDefault(a.action)) continue;
    std::string text;
    const Entry& e = entries_[std::size_t(a.action)];
    for (const auto* list : {&e.keys, &e.buttons}) {
      for (const Binding& b : *list) {
        if (!text.empty()) text += ',';
        text += bindingText(b);
      }
    }
    out[std::string(a.name)] = text;
  }
  return out;
}

// Starts from the defaults, so actions without a line return to them. Unlike remap() and
// resetToDefaults(), it does not call onChanged_.
void InputMap::load(const std::map<std::string, std::string>& changed) {
  for (const ActionInfo& a : actionTable()) entries_[std::size_t(a.action)] = {a.keys, a.buttons};
  for (const auto& line : changed) {
    const std::string& name = line.first;
    const std::string& value = line.second;
    const std::optional<Action> action = actionNamed(name);
    const auto unreadable = [&](std::string_view why) {
      std::fprintf(stderr, "quillmont: settings: bind.%s=%s %.*s; it keeps its default\n",
                   name.c_str(), value.c_str(), int(why.size()), why.data());
    };
    if (!action) {
      unreadable("names no action");
      continue;
    }
    // Collected aside first, so an unreadable item late in a line leaves the action's defaults
    // whole.
    Entry read;
    bool ok = true;
    std::string_view rest = value;
    while (ok) {
      const std::size_t comma = rest.find(',');
      // Without a comma left, substr takes the entire rest. "I, PadUp" gives "I", then "PadUp"; an
      // empty value gives an empty part, which parseBinding() turns down.
      const std::string part = trimmed(rest.substr(0, comma));
      const std::optional<Binding> b = parseBinding(part);
      if (!b) {
        ok = false;
        unreadable("names an input the game does not know: \"" + part + "\"");
        break;
      }
      (isPadButton(b->code) ? read.buttons : read.keys).push_back(*b);
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    if (!ok) continue;
    const ActionInfo& info = actionInfo(*action);
    if (info.keysOnly && !read.buttons.empty()) {
      unreadable("gives a gamepad button to a key-only action");
      continue;
    }
    // A kind of input the line does not name keeps its default.
    Entry& e = entries_[std::size_t(*action)];
    if (!read.keys.empty()) e.keys = read.keys;
    if (!read.buttons.empty()) e.buttons = read.buttons;
  }
}

// The result tells the caller whether anything changed, so repeating the current device can be
// ignored.
bool InputMap::setDevice(InputDevice device) {
  if (device_ == device) return false;
  device_ = device;
  return true;
}

std::string InputMap::prompt(Action action) const {
  const Entry& e = entries_[std::size_t(action)];
  const bool usePad = device_ != InputDevice::keyboard && !e.buttons.empty();
  // Falls back to the other kind when the preferred list is empty: focusNext has no default
  // button, so a pad player reads "Tab".
  const std::vector<Binding>& list = usePad || e.keys.empty() ? e.buttons : e.keys;
  std::string out;
  for (const Binding& b : list) {
    if (!out.empty()) out += ", ";
    out += inputName(b, device_);
  }
  return out;
}

// Fixed to Escape, whatever the actions are mapped to.
bool cancelsWaiting(InputCode code) {
  return code == SDLK_ESCAPE;
}

// One map shared by all callers, filled with the defaults on first use.
InputMap& inputMap() {
  static InputMap map;
  return map;
}

}  // namespace qm::ui

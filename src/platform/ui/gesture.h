#pragma once

#include <SDL2/SDL_keycode.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/input_map.h"
#include "platform/ui/widget.h"

namespace qm::ui {

// A pointer position during a drag, in window coordinates, and the move since the last update.
struct PanUpdate {
  Point position{};
  Point delta{};
};

struct GestureOptions {
  std::function<void()> onTap{};
  // Whether the keyboard's focus can rest here, so that Return or Space taps it (a tile, an item
  // of a list); full-screen tap targets and taps that only swallow stay out.
  bool focusable = false;
  // The action (input_map.h) that taps it as a click does when no focused control takes its
  // input (turning a story page with `nextLine`).
  std::optional<Action> tapAction{};
  // A modal cover: what was built before it in the same layer (what it covers) takes neither
  // the keyboard's focus nor keys going down (only the key-ups of keys it already had).
  bool modal = false;
  std::function<void(Point)> onPanStart{};  // where the drag began (window coordinates)
  std::function<void(const PanUpdate&)> onPanUpdate{};
  std::function<void()> onPanEnd{};
  HitTest behavior = HitTest::opaque;  // opaque: taps anywhere in the box count
};

// Calls back on taps and drags inside the child's box. With sizedBoxExpand() as child it is a
// full-screen tap target.
WidgetPtr gestureDetector(GestureOptions options, WidgetPtr child);

// The child and everything below it take no pointer input (they still draw).
WidgetPtr ignorePointer(WidgetPtr child);

// A question laid over a game or a page without blocking its pointer: for the keyboard it is
// modal, as a modal cover is (what was built before it takes neither the focus nor keys going
// down).
WidgetPtr keyboardModal(WidgetPtr child);

struct KeyOptions {
  std::function<void(SDL_Keycode, Uint16 mods)> onKeyDown{};
  std::function<void(SDL_Keycode, Uint16 mods)> onKeyUp{};
  // Inputs this listener has before the focus moves between controls with them (a field walked
  // with the walking actions); unset: the listener gets only what the focus leaves. The key codes
  // are input_map.h's: keys and gamepad buttons; handlers ask the table what they are.
  std::function<bool(SDL_Keycode)> claims{};
};
// Receives the keys that no focused text field took, while it is in the layer that takes input.
WidgetPtr keyboardListener(KeyOptions options, WidgetPtr child);

}  // namespace qm::ui

#pragma once

#include <SDL2/SDL_keycode.h>

#include <functional>

#include "platform/ui/widget.h"

namespace qm::ui {

// A pointer position during a drag, in window coordinates, and the move since the last update.
struct PanUpdate {
  Point position{};
  Point delta{};
};

struct GestureOptions {
  std::function<void()> onTap{};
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

struct KeyOptions {
  std::function<void(SDL_Keycode, Uint16 mods)> onKeyDown{};
  std::function<void(SDL_Keycode, Uint16 mods)> onKeyUp{};
};
// Receives the keys that no focused text field took, while it is in the layer that takes input.
WidgetPtr keyboardListener(KeyOptions options, WidgetPtr child);

}  // namespace qm::ui

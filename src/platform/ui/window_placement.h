#pragma once

#include <optional>
#include <span>

namespace qm::ui {

// A window's place and size, or a display's, in the desktop's screen coordinates (SDL's: points,
// not pixels, on a high-density display).
struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  // True when `inner` lies wholly inside this rectangle (its edges may touch ours).
  bool contains(const WindowRect& inner) const;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// Where a window opens that was last at `remembered`: there, when the whole of it still lies on
// one of the connected `displays` and it is at least the smallest size the window allows; nothing
// (open centred at the default size) when a display it was on is gone, has shrunk, or has moved,
// or it would lie across two displays.
std::optional<WindowRect> restoredWindowFrame(const std::optional<WindowRect>& remembered,
                                              std::span<const WindowRect> displays,
                                              int minimumWidth, int minimumHeight);

// Where the window opens when it has no remembered place: at `width` × `height` (but not below
// `minimumWidth` × `minimumHeight`), centred in `usable`, the part of the display that task bars
// and docks leave free. A display too small for that gets the largest window of the same shape
// that fits, turned upright on a display taller than wide (the screens lay out in portrait
// there), so the window is never larger than the usable area nor partly off it.
WindowRect firstWindowFrame(int width, int height, int minimumWidth, int minimumHeight,
                            const WindowRect& usable);

// The smallest size the window may be made on a display whose usable area is `usable`: the game's
// own, but never larger than that area.
WindowRect smallestWindowOn(int minimumWidth, int minimumHeight, const WindowRect& usable);

}  // namespace qm::ui

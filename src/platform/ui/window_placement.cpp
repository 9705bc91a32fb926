#include "platform/ui/window_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qm::ui {

bool WindowRect::contains(const WindowRect& inner) const {
  // In 64 bits: a rectangle read from a file may sit near the ends of int.
  const auto right = [](const WindowRect& r) { return std::int64_t{r.x} + r.width; };
  const auto bottom = [](const WindowRect& r) { return std::int64_t{r.y} + r.height; };
  return inner.width > 0 && inner.height > 0 && inner.x >= x && inner.y >= y &&
         right(inner) <= right(*this) && bottom(inner) <= bottom(*this);
}

std::optional<WindowRect> restoredWindowFrame(const std::optional<WindowRect>& remembered,
                                              std::span<const WindowRect> displays,
                                              int minimumWidth, int minimumHeight) {
  if (!remembered) return std::nullopt;
  if (remembered->width < minimumWidth || remembered->height < minimumHeight) return std::nullopt;
  const bool fits = std::any_of(displays.begin(), displays.end(),
                                [&](const WindowRect& d) { return d.contains(*remembered); });
  return fits ? remembered : std::nullopt;
}

WindowRect smallestWindowOn(int minimumWidth, int minimumHeight, const WindowRect& usable) {
  return {0, 0, std::min(minimumWidth, std::max(1, usable.width)),
          std::min(minimumHeight, std::max(1, usable.height))};
}

WindowRect firstWindowFrame(int width, int height, int minimumWidth, int minimumHeight,
                            const WindowRect& usable) {
  if (usable.width <= 0 || usable.height <= 0) return {usable.x, usable.y, width, height};
  double w = std::max(width, minimumWidth);
  double h = std::max(height, minimumHeight);
  if (w > usable.width || h > usable.height) {
    // Too large: a display taller than wide takes the window upright, then it shrinks to fit
    // whole, keeping its shape.
    if (usable.height > usable.width && w > h) std::swap(w, h);
    const double fit = std::min({1.0, usable.width / w, usable.height / h});
    w *= fit;
    h *= fit;
  }
  // Never below the smallest size either, which SDL would grow it to (past the area's edge).
  const int fw =
      std::clamp(std::max(static_cast<int>(std::lround(w)), minimumWidth), 1, usable.width);
  const int fh =
      std::clamp(std::max(static_cast<int>(std::lround(h)), minimumHeight), 1, usable.height);
  return {usable.x + (usable.width - fw) / 2, usable.y + (usable.height - fh) / 2, fw, fh};
}

}  // namespace qm::ui

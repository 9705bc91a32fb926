#include "platform/ui/window_placement.h"

#include <algorithm>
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

}  // namespace qm::ui

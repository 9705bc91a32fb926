/*
 * Box-constraint arithmetic for layout: a parent's limits are shrunk by padding or narrowed to an
 * outer range, and a concrete size is then picked from them or checked against them.
 */
#include "platform/ui/geometry.h"

namespace qm::ui {

Constraints Constraints::deflate(const EdgeInsets& e) const {
  const float h = e.horizontal(), v = e.vertical();
  // Padding wider than the box leaves zero: a maximum of 10 less 16 gives 0, while an infinite
  // maximum stays infinite.
  const float maxW = std::max(0.f, maxWidth - h), maxH = std::max(0.f, maxHeight - v);
  return {std::max(0.f, minWidth - h), maxW, std::max(0.f, minHeight - v), maxH};
}

Constraints Constraints::enforce(const Constraints& outer) const {
  return {std::clamp(minWidth, outer.minWidth, outer.maxWidth),
          std::clamp(maxWidth, outer.minWidth, outer.maxWidth),
          std::clamp(minHeight, outer.minHeight, outer.maxHeight),
          std::clamp(maxHeight, outer.minHeight, outer.maxHeight)};
}

Size Constraints::constrain(Size s) const {
  return {constrainWidth(s.width), constrainHeight(s.height)};
}

Size Constraints::biggest() const {
  return {hasBoundedWidth() ? maxWidth : minWidth, hasBoundedHeight() ? maxHeight : minHeight};
}

bool Constraints::isSatisfiedBy(Size s) const {
  // Absorbs float rounding: 100.005 still passes a maximum of 100.
  constexpr float eps = 0.01f;
  return s.width >= minWidth - eps && s.width <= maxWidth + eps && s.height >= minHeight - eps &&
         s.height <= maxHeight + eps;
}

}  // namespace qm::ui

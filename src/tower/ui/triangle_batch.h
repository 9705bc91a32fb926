#pragma once

#include <SDL2/SDL_render.h>

#include <vector>

#include "platform/ui/geometry.h"

namespace qm::ui {
class Canvas;
}

namespace qm {

// Filled triangles of any colours, drawn in one go. The toolkit's canvas fills rectangles and
// circles; stars and arrowheads are made of triangles, and a burst of a few hundred particles is
// one draw call this way rather than thousands of rectangles.
class TriangleBatch {
 public:
  // Adds the triangle a, b, c (logical coordinates) in `colour`.
  void add(ui::Point a, ui::Point b, ui::Point c, ui::Color colour);
  // Adds a polygon that every ray from `centre` crosses once (a star, a convex shape) as a fan of
  // triangles around `centre`.
  void addFan(ui::Point centre, const std::vector<ui::Point>& outline, ui::Color colour);
  bool empty() const { return corners_.empty(); }

  // Draws everything added, through the canvas's scale, clip and opacity.
  void fill(ui::Canvas& canvas) const;

 private:
  std::vector<ui::Point> corners_;
  std::vector<ui::Color> colours_;
};

}  // namespace qm

#pragma once

#include <vector>

#include "platform/ui/geometry.h"

namespace qm::ui {
class Canvas;
}

namespace qm {

// Filled polygons of any colours, drawn in one go. The toolkit's canvas fills rectangles and
// circles; stars, arrowheads and rings are polygons. Each polygon is cut into one run of pixels
// per row, and the runs of one colour go to the renderer in a single call: the celebration draws
// a few hundred stars on every frame.
class PolygonBatch {
 public:
  // Adds the polygon with these corners (logical coordinates, in order round its edge), filled in
  // `colour`. The polygon may be concave but must not cross itself.
  void add(std::vector<ui::Point> corners, ui::Color colour);
  bool empty() const { return polygons_.empty(); }

  // Draws everything added, through the canvas's scale, clip and opacity.
  void fill(ui::Canvas& canvas) const;

 private:
  struct Polygon {
    std::vector<ui::Point> corners;
    ui::Color colour;
  };
  std::vector<Polygon> polygons_;
};

}  // namespace qm

#pragma once

#include <vector>

#include "platform/ui/geometry.h"

namespace qm::ui {
class Canvas;
}

namespace qm {

// Filled polygons of any colours, drawn in one go. The toolkit's canvas fills rectangles and
// circles; stars, arrowheads and rings are polygons. Each polygon is cut into one run of pixels
// per row and the runs of one colour go to the renderer together, which SDL's software renderer
// fills far faster than the same shapes as triangles: a burst of three hundred stars costs well
// under a millisecond.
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

// The runs of whole pixels inside a polygon (device coordinates): one rectangle one pixel high for
// each stretch of a row whose pixel centres lie inside. Appended to `out`.
void polygonRuns(const std::vector<ui::Point>& corners, std::vector<ui::Rect>& out);

}  // namespace qm

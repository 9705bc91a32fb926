#include "tower/ui/polygon_batch.h"

#include <SDL2/SDL_render.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/ui/paint.h"

namespace qm {

namespace {

// Appends the runs of whole pixels inside a polygon (device coordinates): one rectangle one pixel
// high for each stretch of a row whose pixel centres lie inside.
void polygonRuns(const std::vector<ui::Point>& corners, std::vector<ui::Rect>& out) {
  if (corners.size() < 3) return;
  float top = corners[0].y, bottom = corners[0].y;
  for (const ui::Point& p : corners) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  std::vector<float> crossings;
  // Rows are sampled through their pixel centres; an edge counts at a row when the centre lies
  // in [its upper end, its lower end), so a corner shared by two edges is counted once.
  for (float y = std::ceil(top - 0.5f); y + 0.5f < bottom; ++y) {
    const float centre = y + 0.5f;
    crossings.clear();
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const ui::Point a = corners[i], b = corners[(i + 1) % corners.size()];
      if ((a.y <= centre && centre < b.y) || (b.y <= centre && centre < a.y)) {
        crossings.push_back(a.x + (centre - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Pixels whose centres lie between the two crossings.
      const float from = std::ceil(crossings[i] - 0.5f), to = std::ceil(crossings[i + 1] - 0.5f);
      if (to > from) out.push_back({from, y, to - from, 1});
    }
  }
}

}  // namespace

void PolygonBatch::add(std::vector<ui::Point> corners, ui::Color colour) {
  polygons_.push_back({std::move(corners), colour});
}

void PolygonBatch::fill(ui::Canvas& canvas) const {
  if (polygons_.empty()) return;
  const auto key = [](ui::Color c) { return std::make_tuple(c.r, c.g, c.b, c.a); };
  std::map<std::tuple<Uint8, Uint8, Uint8, Uint8>, std::vector<SDL_FRect>> byColour;
  std::vector<ui::Point> device;
  std::vector<ui::Rect> runs;
  for (const Polygon& polygon : polygons_) {
    device.clear();
    for (const ui::Point& p : polygon.corners) device.push_back(canvas.toDevice(p));
    runs.clear();
    polygonRuns(device, runs);
    std::vector<SDL_FRect>& rects = byColour[key(polygon.colour)];
    for (const ui::Rect& r : runs) rects.push_back({r.x, r.y, r.width, r.height});
  }
  SDL_Renderer* renderer = canvas.renderer();
  for (const auto& [colour, rects] : byColour) {
    const auto [r, g, b, a] = colour;
    const auto alpha = static_cast<Uint8>(std::lround(float(a) * canvas.opacity()));
    if (alpha == 0 || rects.empty()) continue;
    SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, r, g, b, alpha);
    SDL_RenderFillRectsF(renderer, rects.data(), int(rects.size()));
  }
}

}  // namespace qm

/*
 * Collects coloured triangles and hands them to SDL in a single geometry call. add keeps corners
 * and colours in step, one colour per corner, and addFan goes through it; fill turns each pair
 * into a vertex in device coordinates. Drawing leaves the batch as it was, so it can be filled
 * again.
 */
#include "tower/ui/triangle_batch.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/paint.h"

namespace qm {

void TriangleBatch::add(ui::Point a, ui::Point b, ui::Point c, ui::Color colour) {
  corners_.insert(corners_.end(), {a, b, c});
  colours_.insert(colours_.end(), 3, colour);
}

void TriangleBatch::addFan(ui::Point centre, const std::vector<ui::Point>& outline,
                           ui::Color colour) {
  for (std::size_t i = 0; i < outline.size(); ++i) {
    // The modulo closes the shape: with 5 points the last triangle joins point 4 to point 0.
    add(centre, outline[i], outline[(i + 1) % outline.size()], colour);
  }
}

void TriangleBatch::fill(ui::Canvas& canvas) const {
  if (corners_.empty()) return;
  const float opacity = canvas.opacity();
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(corners_.size());
  for (std::size_t i = 0; i < corners_.size(); ++i) {
    const ui::Point p = canvas.toDevice(corners_[i]);
    const ui::Color c = colours_[i];
    // A colour's alpha of 200 at opacity 0.5 becomes 100.
    const auto alpha = static_cast<Uint8>(std::lround(float(c.a) * opacity));
    vertices.push_back({SDL_FPoint{p.x, p.y}, SDL_Color{c.r, c.g, c.b, alpha}, SDL_FPoint{0, 0}});
  }
  SDL_Renderer* renderer = canvas.renderer();
  // Without a texture the triangles blend as the renderer draws.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (SDL_RenderGeometry(renderer, nullptr, vertices.data(), int(vertices.size()), nullptr, 0) !=
      0) {
    // Once is enough: the same failure would repeat on every frame.
    static bool reported = false;
    if (!reported) {
      reported = true;
      std::fprintf(stderr, "quillmont: cannot draw filled shapes: %s\n", SDL_GetError());
    }
  }
}

}  // namespace qm

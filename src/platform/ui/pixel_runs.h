#pragma once

// A frame as rectangles of its own pixels, for drawing it magnified far without a texture at
// its on-screen size (see FrameCache::pixelRuns).

#include <SDL2/SDL_surface.h>

#include <vector>

#include "platform/ui/geometry.h"

namespace qm::ui {

// The visible pixels of a frame of a picture as rectangles of one colour, in the frame's pixels:
// runs along its rows, made taller where the rows below repeat them, listed colour by colour.
struct PixelRun {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom are past the run
  Color color{};
};

// The runs of `frame` (inside it) of the locked ARGB8888 surface `s`.
std::vector<PixelRun> pixelRunsOf(SDL_Surface* s, const SDL_Rect& frame);

}  // namespace qm::ui

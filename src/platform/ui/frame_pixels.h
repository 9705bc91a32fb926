#pragma once

// What the frame cache does to a frame's pixels before they become a texture: a colour laid
// over them, a mirror, turns by right angles and by any angle. Every surface here is ARGB8888
// and locked by the caller.

#include <SDL2/SDL_surface.h>

#include <cstdint>

#include "platform/ui/geometry.h"

namespace qm::ui {

// Row `y` of an ARGB8888 surface.
inline std::uint32_t* pixelRow(SDL_Surface* s, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                          std::ptrdiff_t(y) * s->pitch);
}

// Lays `c` over every pixel, keeping each pixel's alpha.
void layColourOver(SDL_Surface* s, Color c);

// Mirrors every row, left to right.
void mirrorRows(SDL_Surface* s);

// A new surface holding `s` turned clockwise by `quarterTurns` (1 to 3), or null when it cannot
// be made.
SDL_Surface* turnedByQuarters(SDL_Surface* s, int quarterTurns);

// A new surface holding `s` turned clockwise by `angle` radians about its centre, in the
// smallest box that holds it, transparent around; sampled nearest-neighbour. Null when it cannot
// be made.
SDL_Surface* turnedByAngle(SDL_Surface* s, float angle);

}  // namespace qm::ui

#pragma once

// The game's picture files: PNG read and written through libpng, JPEG read through libjpeg.
// These two libraries are all the game needs and cost nothing measurable to load; SDL_image would
// bring a dozen more formats' libraries into every start.

#include <SDL2/SDL.h>

#include <string>

namespace qm::ui {

// The PNG or JPEG picture in `file` as a new ARGB8888 surface that the caller frees, or null with
// `error` saying why. PNG transparency is kept; a JPEG is fully opaque.
SDL_Surface* loadPictureFile(const std::string& file, std::string& error);

// Writes `surface` to `file` as a PNG: with an alpha channel when the surface has one, else as
// RGB. False with `error` saying why (nothing is left at `file` then).
bool savePngFile(SDL_Surface* surface, const std::string& file, std::string& error);

}  // namespace qm::ui

#pragma once

// Where a frame's pixels are opaque, translucent or transparent, as rectangles: a sprite drawn
// blended copies its opaque parts without blending, blends only its translucent ones and skips
// the rest, which the software renderer does several times faster than blending it all.

#include <SDL2/SDL_surface.h>

#include <cstdint>
#include <optional>

#include "platform/ui/frame_cache.h"

namespace qm::ui {

// Cuts what is not transparent in the ARGB8888 surface `s` into `frame`'s opaque and
// translucent parts and sets `frame.cut`; leaves the frame uncut (parts empty) when it is too
// ragged for its parts to pay off.
void cutIntoParts(SDL_Surface* s, FrameTexture& frame);

// The one alpha that every pixel of `frame`'s translucent parts has in `s`, if they share one.
std::optional<std::uint8_t> evenAlpha(SDL_Surface* s, const FrameTexture& frame);

}  // namespace qm::ui

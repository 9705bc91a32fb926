#include "platform/ui/frame_parts.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/ui/frame_pixels.h"

namespace qm::ui {

namespace {

// A row's stretch of pixels that are all opaque or all translucent, and the part it belongs to.
struct Run {
  int begin = 0;
  int end = 0;
  bool opaque = false;
  std::size_t part = 0;
  bool sameAs(const Run& o) const { return begin == o.begin && end == o.end && opaque == o.opaque; }
};

}  // namespace

// Runs along each row, each stacked on the same run of the row above (as the rows of a
// scaled-up pixel repeat). Gives up past one rectangle per `kPixelsPerPart` pixels, where
// drawing the parts one by one would cost more than blending the frame whole: in the software
// renderer a copy call costs about 0.13 µs, as much as blending sixty pixels by their own alpha
// (2.2 ns each). A frame turned by an angle has a run of its own on nearly every row: cut a row
// at a time, it is still copied in less than half the time it takes to blend whole.
void cutIntoParts(SDL_Surface* s, FrameTexture& frame) {
  constexpr std::size_t kPixelsPerPart = 64;
  const std::size_t maxParts =
      std::max<std::size_t>(1, std::size_t(s->w) * std::size_t(s->h) / kPixelsPerPart);
  std::vector<std::pair<SDL_Rect, bool>> parts;
  std::vector<Run> previous, current;
  for (int y = 0; y < s->h; ++y) {
    const std::uint32_t* row = pixelRow(s, y);
    // A row that repeats the one above, pixel for pixel, only makes its parts taller.
    if (y > 0 && std::memcmp(row, pixelRow(s, y - 1), std::size_t(s->w) * 4) == 0) {
      for (const Run& r : previous) ++parts[r.part].first.h;
      continue;
    }
    current.clear();
    auto above = previous.begin();
    for (int x = 0; x < s->w;) {
      const std::uint32_t a = row[x] >> 24;
      if (a == 0) {
        ++x;
        continue;
      }
      Run run{.begin = x, .opaque = a == 0xFF};
      while (x < s->w && (row[x] >> 24) != 0 && ((row[x] >> 24) == 0xFF) == run.opaque) ++x;
      run.end = x;
      while (above != previous.end() && above->end <= run.begin) ++above;
      if (above != previous.end() && above->sameAs(run)) {
        run.part = above->part;
        ++parts[run.part].first.h;
      } else {
        run.part = parts.size();
        parts.push_back({SDL_Rect{run.begin, y, run.end - run.begin, 1}, run.opaque});
        if (parts.size() > maxParts) return;
      }
      current.push_back(run);
    }
    std::swap(previous, current);
  }
  frame.cut = true;
  for (const auto& [rect, opaque] : parts) {
    (opaque ? frame.opaqueParts : frame.translucentParts).push_back(rect);
  }
}

std::optional<std::uint8_t> evenAlpha(SDL_Surface* s, const FrameTexture& frame) {
  std::optional<std::uint8_t> alpha;
  for (const SDL_Rect& part : frame.translucentParts) {
    for (int y = part.y; y < part.y + part.h; ++y) {
      const std::uint32_t* row = pixelRow(s, y);
      for (int x = part.x; x < part.x + part.w; ++x) {
        const auto a = std::uint8_t(row[x] >> 24);
        if (!alpha) alpha = a;
        if (a != *alpha) return std::nullopt;
      }
    }
  }
  return alpha;
}

}  // namespace qm::ui

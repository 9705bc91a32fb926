#include "platform/ui/pixel_runs.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "platform/ui/frame_pixels.h"

namespace qm::ui {

std::vector<PixelRun> pixelRunsOf(SDL_Surface* s, const SDL_Rect& frame) {
  std::vector<PixelRun> runs;
  // The runs of the row above, by where they begin: a run equal to one of them makes it taller.
  std::unordered_map<int, std::size_t> above, current;
  for (int y = 0; y < frame.h; ++y) {
    const std::uint32_t* row = pixelRow(s, frame.y + y) + frame.x;
    current.clear();
    for (int x = 0; x < frame.w;) {
      const std::uint32_t pixel = row[x];
      if ((pixel >> 24) == 0) {
        ++x;
        continue;
      }
      const int left = x;
      while (x < frame.w && row[x] == pixel) ++x;
      const Color color{std::uint8_t(pixel >> 16), std::uint8_t(pixel >> 8), std::uint8_t(pixel),
                        std::uint8_t(pixel >> 24)};
      if (auto it = above.find(left);
          it != above.end() && runs[it->second].right == x && runs[it->second].color == color) {
        runs[it->second].bottom = y + 1;
        current.emplace(left, it->second);
      } else {
        runs.push_back({left, y, x, y + 1, color});
        current.emplace(left, runs.size() - 1);
      }
    }
    std::swap(above, current);
  }
  // By colour, so that each colour is one fill of many rectangles.
  const auto argb = [](const Color& c) {
    return std::uint32_t(c.a) << 24 | c.r << 16 | c.g << 8 | c.b;
  };
  std::stable_sort(runs.begin(), runs.end(), [&argb](const PixelRun& a, const PixelRun& b) {
    return argb(a.color) < argb(b.color);
  });
  return runs;
}

}  // namespace qm::ui

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/core/clock.h"

namespace qm {

// When frames are due where nothing else paces them (a renderer without vsync): on a fixed grid
// of `framesPerSecond` a second. Each frame is due one interval after the one before it was due,
// not after it ran, so a frame that runs a little late is made up by the next one and the rate
// never drifts. After a stall the frames missed are skipped whole: the next one is due on the
// grid, after the moment the late one ran. A loop that had nothing to draw starts the grid again
// from the first frame it wants (restart), so that frame is not held back to an old grid.
class FrameGrid {
 public:
  explicit FrameGrid(int framesPerSecond = 60);

  // When the next frame is due.
  Duration due() const { return at(index_); }
  bool isDue(Duration now) const { return now >= due(); }
  // How long from `now` until the next frame is due; zero when it is due.
  Duration untilDue(Duration now) const;
  // A frame ran at `now`: the next is due on the grid, the first grid time after `now`.
  void frameRan(Duration now);
  // The grid starts at `now`, when its due time has passed (a frame is then due at once); a grid
  // whose next frame is still ahead is kept.
  void restart(Duration now);

 private:
  Duration at(std::int64_t index) const;

  int framesPerSecond_;
  Duration origin_{0};
  std::int64_t index_ = 0;
};

// How long before its due time a frame is started, so that it is drawn by then and goes up on
// the grid however long the drawing took: the longest drawing of the last kFrames frames and a
// margin, never more than kMostLead.
class DrawLead {
 public:
  static constexpr std::size_t kFrames = 60;
  static constexpr Duration kMargin{1000};
  static constexpr Duration kMostLead{8000};

  // A frame took `drawing` from its start until it was drawn.
  void add(Duration drawing);
  Duration lead() const;

 private:
  std::array<Duration, kFrames> recent_{};
  std::size_t next_ = 0;
};

}  // namespace qm

#include "platform/core/frame_grid.h"

#include <algorithm>
#include <cassert>

namespace qm {

namespace {
constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;
}

FrameGrid::FrameGrid(int framesPerSecond) : framesPerSecond_(framesPerSecond) {
  assert(framesPerSecond > 0 && "a frame grid needs a positive rate");
}

// Grid times are whole microseconds counted from the origin, so a second holds exactly
// `framesPerSecond_` frames however the interval rounds.
Duration FrameGrid::at(std::int64_t index) const {
  return origin_ + Duration(index * kMicrosecondsPerSecond / framesPerSecond_);
}

Duration FrameGrid::untilDue(Duration now) const {
  return isDue(now) ? Duration::zero() : due() - now;
}

void FrameGrid::frameRan(Duration now) {
  ++index_;
  if (at(index_) > now) return;
  // A stall: the frames whose time passed meanwhile are skipped.
  index_ = (now - origin_).count() * framesPerSecond_ / kMicrosecondsPerSecond;
  while (at(index_) <= now) ++index_;
}

void DrawLead::add(Duration drawing) {
  recent_[next_] = drawing;
  next_ = (next_ + 1) % kFrames;
}

Duration DrawLead::lead() const {
  Duration longest{0};
  for (const Duration d : recent_) longest = std::max(longest, d);
  return std::min(longest + kMargin, kMostLead);
}

void FrameGrid::restart(Duration now) {
  if (!isDue(now)) return;
  origin_ = now;
  index_ = 0;
}

}  // namespace qm

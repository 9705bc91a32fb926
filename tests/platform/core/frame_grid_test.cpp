#include "platform/core/frame_grid.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

using namespace std::chrono_literals;

// The n-th frame's time on a 60 Hz grid from zero, in whole microseconds.
Duration gridTime(std::int64_t n) {
  return Duration(n * 1'000'000 / 60);
}

// Runs frames as a window loop does: waits until the next is due (the wait wakes `oversleep`
// late), runs the frame, which takes `cost`, until `until` of clock time.
std::vector<Duration> runFrames(FrameGrid& grid, ManualClock& clock, Duration until, Duration cost,
                                Duration oversleep) {
  std::vector<Duration> ran;
  while (true) {
    if (!grid.isDue(clock.now())) clock.advance(grid.untilDue(clock.now()) + oversleep);
    if (clock.now() >= until) return ran;
    ran.push_back(clock.now());
    grid.frameRan(clock.now());
    clock.advance(cost);
  }
}

TEST(FrameGridTest, SixHundredFramesInTenSecondsWhateverTheWaitsAndTheFramesCost) {
  struct Case {
    Duration cost;
    Duration oversleep;
  };
  for (const Case& c : {Case{0us, 0us}, Case{3ms, 0us}, Case{9ms, 400us}, Case{16ms, 600us}}) {
    SCOPED_TRACE(c.cost.count());
    ManualClock clock;
    FrameGrid grid(60);
    grid.restart(clock.now());
    const std::vector<Duration> ran = runFrames(grid, clock, 10s, c.cost, c.oversleep);
    ASSERT_EQ(ran.size(), 600u);
    // Each frame ran at its own grid time (plus the wait's lateness), never drifting.
    for (std::size_t n = 0; n < ran.size(); ++n) {
      ASSERT_LE(ran[n] - gridTime(std::int64_t(n)), c.oversleep) << "frame " << n;
      ASSERT_GE(ran[n], gridTime(std::int64_t(n))) << "frame " << n;
    }
  }
}

TEST(FrameGridTest, AfterALateFrameTheNextIsDueOnTheGrid) {
  ManualClock clock;
  FrameGrid grid(60);
  grid.restart(clock.now());
  grid.frameRan(clock.now());
  // A frame 5 ms late: the next is due one interval after this one was due, not after it ran.
  clock.setNow(gridTime(1) + 5ms);
  ASSERT_TRUE(grid.isDue(clock.now()));
  grid.frameRan(clock.now());
  EXPECT_EQ(grid.due(), gridTime(2));
  EXPECT_EQ(grid.untilDue(clock.now()), gridTime(2) - clock.now());

  // A stall of 45 ms: frames 3 and 4 are skipped whole and 5 is due on the grid.
  clock.setNow(gridTime(2));
  grid.frameRan(clock.now());
  clock.advance(45ms);
  ASSERT_TRUE(grid.isDue(clock.now()));
  grid.frameRan(clock.now());
  EXPECT_EQ(grid.due(), gridTime(5));

  // A frame ran exactly on a grid time that had passed: the next is the one after it.
  clock.setNow(gridTime(7));
  grid.frameRan(clock.now());
  EXPECT_EQ(grid.due(), gridTime(8));
}

TEST(FrameGridTest, AfterIdlingTheFirstFrameWantedIsDueAtOnceAndTheGridStartsThere) {
  ManualClock clock;
  FrameGrid grid(60);
  grid.restart(clock.now());
  grid.frameRan(clock.now());
  // A grid whose next frame is still ahead is kept.
  clock.advance(5ms);
  grid.restart(clock.now());
  EXPECT_EQ(grid.due(), gridTime(1));

  // Nothing drawn for a second and a bit, then a key: the frame is due now, the next one a whole
  // interval later.
  clock.setNow(1s + 3333us);
  grid.restart(clock.now());
  EXPECT_TRUE(grid.isDue(clock.now()));
  EXPECT_EQ(grid.untilDue(clock.now()), 0us);
  grid.frameRan(clock.now());
  EXPECT_EQ(grid.due(), clock.now() + gridTime(1));
}

TEST(DrawLeadTest, TheLongestRecentDrawingAndAMarginButNeverMoreThanTheCap) {
  DrawLead lead;
  EXPECT_EQ(lead.lead(), DrawLead::kMargin);
  lead.add(3ms);
  lead.add(2ms);
  EXPECT_EQ(lead.lead(), 3ms + DrawLead::kMargin);
  // A long drawing is forgotten once as many frames as are remembered have followed it.
  for (std::size_t i = 0; i + 1 < DrawLead::kFrames; ++i) lead.add(2ms);
  EXPECT_EQ(lead.lead(), 2ms + DrawLead::kMargin);
  lead.add(30ms);
  EXPECT_EQ(lead.lead(), DrawLead::kMostLead);
}

}  // namespace
}  // namespace qm

#include "platform/core/event_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace qm {
namespace {

using namespace std::chrono_literals;

struct EventLoopTest : ::testing::Test {
  ManualClock clock;
  EventLoop loop{clock};
  std::string log;
};

TEST_F(EventLoopTest, TimersFireAtTheirDueTimeInOrderStarted) {
  Timer b = loop.startTimer(200ms, [&] { log += "b"; });
  Timer a = loop.startTimer(100ms, [&] { log += "a"; });
  Timer c = loop.startTimer(200ms, [&] { log += "c"; });
  loop.pump(clock, 99ms);
  EXPECT_EQ(log, "");
  loop.pump(clock, 1ms);
  EXPECT_EQ(log, "a");
  loop.pump(clock, 500ms);
  EXPECT_EQ(log, "abc");
  EXPECT_FALSE(a.active());
}

TEST_F(EventLoopTest, DroppedOrCancelledTimerNeverFires) {
  {
    Timer dropped = loop.startTimer(10ms, [&] { log += "dropped"; });
  }
  Timer cancelled = loop.startTimer(10ms, [&] { log += "cancelled"; });
  cancelled.cancel();
  loop.pump(clock, 1s);
  EXPECT_EQ(log, "");
}

TEST_F(EventLoopTest, PeriodicTimerKeepsCadenceAndCanStopItself) {
  int ticks = 0;
  Timer t;
  t = loop.startPeriodic(50ms, [&] {
    if (++ticks == 100) t.cancel();
  });
  loop.pump(clock, 4999ms);
  EXPECT_EQ(ticks, 99);
  loop.pump(clock, 10s);
  EXPECT_EQ(ticks, 100);
}

// The loop turns at moments that are not the timer's due times (a slow frame, a busy shell). The
// timer keeps its cadence from its due times: after t ms it has fired t / 50 times, and a late turn
// catches up without pushing the later ticks later.
TEST_F(EventLoopTest, PeriodicTimerKeepsCadenceWhenTheLoopTurnsBetweenDueTimes) {
  struct Case {
    const char* what;
    std::vector<int> stepsMs;  // how far the clock moves before each turn of the loop
  };
  const std::vector<Case> cases = {
      {"turns every 70 ms", std::vector<int>(20, 70)},
      {"one late turn, then turns on and between due times", {130, 20, 50, 49, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ManualClock offBeatClock;
    EventLoop offBeatLoop{offBeatClock};
    int ticks = 0;
    Timer t = offBeatLoop.startPeriodic(50ms, [&] { ++ticks; });
    int elapsedMs = 0;
    for (int step : c.stepsMs) {
      offBeatClock.advance(std::chrono::milliseconds(step));
      elapsedMs += step;
      offBeatLoop.runDue();
      EXPECT_EQ(ticks, elapsedMs / 50) << "after " << elapsedMs << " ms";
    }
  }
}

TEST_F(EventLoopTest, MicrotasksRunAfterTheCurrentTaskInOrder) {
  loop.post([&] {
    log += "1";
    loop.post([&] { log += "3"; });
    log += "2";
  });
  EXPECT_EQ(log, "");
  loop.runDue();
  EXPECT_EQ(log, "123");
}

TEST_F(EventLoopTest, MicrotasksQueuedTogetherRunFirstInFirstOutWithTheirChildrenAfter) {
  for (std::string name : {"1", "2"}) {
    loop.post([this, name] {
      log += name + " ";
      loop.post([this, name] { log += name + "a "; });
    });
  }
  loop.runDue();
  EXPECT_EQ(log, "1 2 1a 2a ");
}

TEST_F(EventLoopTest, TaskFromAnotherThreadRunsOnTheLoop) {
  std::thread::id ranOn;
  std::thread worker([&] { loop.postFromAnyThread([&] { ranOn = std::this_thread::get_id(); }); });
  ASSERT_TRUE(loop.waitForForeignTask(5s));
  worker.join();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace qm

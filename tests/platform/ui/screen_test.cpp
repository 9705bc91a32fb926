/*
 * Drives small probe screens through a WidgetTester, whose clock moves only as far as a test pumps
 * or advances it, so timers and fades are checked at exact times. The probes record what happens
 * to them: ticks counted, values seen by builds, lines in a shared log. A test mounts a probe,
 * moves time or asks for a rebuild, pumps, and then compares the record. The later tests cover a
 * screen nested in another and objects handed down through the context.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/bloc/bloc.h"
#include "platform/ui/ui.h"
#include "platform/ui/widget_tester.h"
#include "test_screens.h"

namespace qm::ui {
namespace {

using namespace std::chrono_literals;

class TimedScreen : public Screen {
 public:
  // The counter belongs to the test, so it can still be read after the screen has been disposed.
  explicit TimedScreen(int& fired) : fired_(fired) {}
  void initState() override {
    startTimer(1000ms, [this] { ++fired_; });
    // The callback reads periodic_ through this, so the id must be stored before the first tick.
    // Ticks fall at 100, 200 and 300 ms, and the third cancels the timer.
    periodic_ = startPeriodic(100ms, [this] {
      if (++ticks_ == 3) cancelTimer(periodic_);
    });
  }
  WidgetPtr build(BuildContext&) override { return text("timed"); }
  int ticks_ = 0;
  TimerId periodic_ = 0;

 private:
  int& fired_;
};

TEST(ScreenTimers, ATimerOfADisposedScreenDoesNothing) {
  WidgetTester tester;
  int fired = 0;
  tester.pumpWidget(std::make_unique<TimedScreen>(fired));
  tester.pump(500ms);
  // Swapped out at 500 ms, the one-shot still has 500 ms to run; the next pump goes well past
  // that, so a surviving timer would show in fired.
  tester.setRoot(testing::screenOf([](BuildContext&) { return text("other"); }));
  tester.pump(2000ms);
  EXPECT_EQ(fired, 0);

  auto& kept = tester.pumpWidget(std::make_unique<TimedScreen>(fired));
  tester.pump(1000ms);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(kept.ticks_, 3) << "the periodic timer cancelled itself on its third tick";
}

class FadeScreen : public Screen {
 public:
  WidgetPtr build(BuildContext&) override {
    // Recording here makes seen a build counter as well: its size tells how often the screen was
    // built, its last entry what was shown.
    seen.push_back(fade.value());
    return fadeIn(fade, text("hello"));
  }
  AnimationController fade{*this, 500ms, Curve::linear};
  AnimationController eased{*this, 500ms, Curve::easeOut};
  std::vector<float> seen;
};

TEST(Animation, ControllerRunsFromZeroToOneOnTheClockAndStops) {
  WidgetTester tester;
  auto& s = tester.pumpWidget(std::make_unique<FadeScreen>());
  EXPECT_FLOAT_EQ(s.fade.value(), 0);
  EXPECT_FALSE(s.fade.isAnimating());
  s.fade.forward();
  s.eased.forward();
  EXPECT_TRUE(tester.host().animating());
  struct Step {
    Duration at;
    float linear;
    float eased;
  };
  // The eased column is 1 - (1 - t)³: at 125 of 500 ms t is 0.25, giving about 0.578, and at 250
  // ms it gives 0.875.
  const Step steps[] = {
      {125ms, 0.25f, 1 - 0.75f * 0.75f * 0.75f}, {250ms, 0.5f, 0.875f}, {500ms, 1, 1}};
  Duration now{0};
  for (const Step& step : steps) {
    // Step times count from the start but pump takes an increment, so the pumps are 125, 125 and
    // 250 ms.
    tester.pump(step.at - now);
    now = step.at;
    EXPECT_NEAR(s.fade.value(), step.linear, 1e-4) << step.at.count();
    EXPECT_NEAR(s.eased.value(), step.eased, 1e-4) << step.at.count();
  }
  EXPECT_FALSE(s.fade.isAnimating());
  EXPECT_EQ(s.fade.status(), AnimationStatus::completed);
  EXPECT_FLOAT_EQ(s.seen.back(), 1) << "the last build saw the end value";
  const std::size_t builds = s.seen.size();
  tester.pump(1000ms);
  EXPECT_EQ(s.seen.size(), builds) << "no frames once it stopped";
  EXPECT_FALSE(tester.host().animating());
  s.fade.reset();
  EXPECT_FLOAT_EQ(s.fade.value(), 0);
}

TEST(Animation, CompletedCallbackRunsOnceWhenTheRunEnds) {
  WidgetTester tester;
  auto& s = tester.pumpWidget(std::make_unique<FadeScreen>());
  int completed = 0;
  s.fade.setOnCompleted([&completed] { ++completed; });
  s.fade.forward();
  // One millisecond short of the end; the next pump reaches 519 ms, and the last one would expose
  // a second call.
  tester.pump(499ms);
  EXPECT_EQ(completed, 0);
  tester.pump(20ms);
  tester.pump(500ms);
  EXPECT_EQ(completed, 1);
}

// A page that starts fading in as it is mounted, as the title's buttons do.
class FadingInScreen : public FadeScreen {
 public:
  void initState() override { fade.forward(); }
};

TEST(Animation, AFadeWhoseEndComesBeforeItsSecondFrameIsBuiltAtItsEnd) {
  // A loaded machine can take longer than the whole fade between the frame that mounts a page
  // and the next one: the next frame must still build the page at the fade's end, or what fades
  // in stays invisible until something else rebuilds it.
  WidgetTester tester;
  // The test keeps ownership; the slot is given only a reference.
  auto page = std::make_unique<FadingInScreen>();
  FadingInScreen& fading = *page;
  tester.setRoot(testing::screenOf([&fading](BuildContext&) { return screenSlot(fading); }));
  ASSERT_FALSE(fading.seen.empty());
  EXPECT_FLOAT_EQ(fading.seen.back(), 0) << "mounted and built at the start of its fade";
  // Moves time without building a frame, so the 500 ms fade is already over when pump builds the
  // next one.
  tester.clock().advance(700ms);
  tester.pump();
  EXPECT_FLOAT_EQ(fading.seen.back(), 1) << "the frame after the stall shows the fade's end";
}

class ChildScreen : public Screen {
 public:
  ChildScreen(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {
    log_.push_back("create " + name_);
  }
  ~ChildScreen() override { log_.push_back("dispose " + name_); }
  void initState() override {
    log_.push_back("init " + name_ + " reads " + context().read<std::string>());
  }
  // The count is per instance, so "a 2" proves the same child was built again; a fresh one would
  // say "a 1".
  WidgetPtr build(BuildContext&) override { return text(name_ + " " + std::to_string(++builds_)); }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  int builds_ = 0;
};

class ParentScreen : public Screen {
 public:
  explicit ParentScreen(std::vector<std::string>& log) : log_(log) {
    child_ = std::make_unique<ChildScreen>("a", log_);
  }
  WidgetPtr build(BuildContext&) override {
    // The greeting is provided above the slot, which is how the child's initState can read it.
    return provide(greeting_, center(screenSlot(*child_)));
  }
  void rebuild() { markNeedsBuild(); }
  void replace() {
    // The new child is constructed before the assignment destroys the old one, hence "create b"
    // before "dispose a" in the log. Its initState waits for the next pump.
    child_ = std::make_unique<ChildScreen>("b", log_);
    markNeedsBuild();
  }

 private:
  std::string greeting_ = "hi";
  std::vector<std::string>& log_;
  std::unique_ptr<ChildScreen> child_;
};

TEST(ScreenSlot, KeepsTheChildAcrossRebuildsAndDisposesItWhenReplaced) {
  std::vector<std::string> log;  // outlives the tester: the screens write to it when disposed
  WidgetTester tester;
  auto& parent = tester.pumpWidget(std::make_unique<ParentScreen>(log));
  EXPECT_TRUE(tester.exists("a 1"));
  parent.rebuild();
  tester.pump();
  EXPECT_TRUE(tester.exists("a 2")) << "same instance, built again";
  parent.replace();
  tester.pump();
  EXPECT_TRUE(tester.exists("b 1"));
  EXPECT_EQ(log, (std::vector<std::string>{"create a", "init a reads hi", "create b", "dispose a",
                                           "init b reads hi"}));
}

struct Inc {};
class CounterBloc : public Bloc<CounterBloc, std::variant<Inc>, int> {
 public:
  CounterBloc() : Bloc(0) {}
  void on(const Inc&) { emit(state() + 1); }
};

class CounterScreen : public Screen {
 public:
  // Reading only fetches the bloc; watching it is what makes a new state rebuild this screen.
  void initState() override { watch(context().read<CounterBloc>()); }
  WidgetPtr build(BuildContext& context) override {
    CounterBloc& bloc = context.read<CounterBloc>();
    return textButton("count " + std::to_string(bloc.state()), [&bloc] { bloc.add(Inc{}); });
  }
};

TEST(Provider, HostRegisteredObjectsReachScreensAndBlocStatesRebuildThem) {
  WidgetTester tester;
  CounterBloc bloc;  // made on the tester's loop, which is the thread's current one
  tester.host().provide(bloc);
  tester.pumpWidget(std::make_unique<CounterScreen>());
  tester.tap(tester.find("count 0"));
  tester.pump();
  EXPECT_TRUE(tester.exists("count 1"));
}

}  // namespace
}  // namespace qm::ui

#include "platform/ui/frame_figure.h"

#include <gtest/gtest.h>

#include "platform/ui/host.h"
#include "platform/ui/ui.h"
#include "platform/ui/widget_tester.h"
#include "test_screens.h"

namespace qm::ui {
namespace {

using namespace std::chrono_literals;

// Frames put up every `interval`, each `drawing` long, for `span`.
void presentFrames(FrameFigure& figure, Duration& at, Duration interval, Duration drawing,
                   Duration span) {
  for (const Duration end = at + span; at < end; at += interval) {
    figure.framePresented(at, drawing);
  }
}

TEST(FrameFigureTest, ShowsTheLastHalfSecondsRateAndDrawingTimeOnlyWhileSwitchedOn) {
  FrameFigure figure;
  Duration at{0};
  presentFrames(figure, at, 16667us, 2ms, 1s);
  EXPECT_FALSE(figure.shown());
  EXPECT_EQ(figure.text(), "");

  figure.setShown(true);
  presentFrames(figure, at, 16667us, 2ms, 400ms);
  EXPECT_EQ(figure.text(), "") << "nothing until half a second was counted";
  presentFrames(figure, at, 16667us, 2ms, 200ms);
  EXPECT_EQ(figure.text(), "60 FPS 2.0 MS");
  // Slower frames, and more to draw in each: the figure follows within half a second.
  presentFrames(figure, at, 33333us, 7500us, 1s);
  EXPECT_EQ(figure.text(), "30 FPS 7.5 MS");

  // Off and on again, it starts counting afresh.
  figure.setShown(false);
  figure.setShown(true);
  EXPECT_EQ(figure.text(), "");
}

TEST(FrameFigureTest, AStillScreenKeepsTheLastFigureOfMotion) {
  FrameFigure figure;
  figure.setShown(true);
  Duration at{0};
  presentFrames(figure, at, 16667us, 2ms, 1s);
  ASSERT_EQ(figure.text(), "60 FPS 2.0 MS");
  // Nothing moves: a cursor blinks twice a second, each blink one frame after a still time.
  for (int blink = 0; blink < 10; ++blink) {
    at += 500ms;
    figure.framePresented(at, 1ms, FrameRun::afterStill);
  }
  EXPECT_EQ(figure.text(), "60 FPS 2.0 MS") << "not the blinks' 2 FPS";
  // Motion again, at 30 frames a second: the figure follows once half a second of it counted.
  at += 500ms;
  figure.framePresented(at, 4ms, FrameRun::afterStill);
  at += 33333us;
  presentFrames(figure, at, 33333us, 4ms, 300ms);
  EXPECT_EQ(figure.text(), "60 FPS 2.0 MS");
  presentFrames(figure, at, 33333us, 4ms, 300ms);
  EXPECT_EQ(figure.text(), "30 FPS 4.0 MS");
}

TEST(FrameFigureTest, DrawsInTheBottomLeftCornerOnlyWhenShown) {
  WidgetTester tester{{400, 300}};
  tester.pumpWidget(testing::screenOf([](BuildContext&) { return text(""); }));
  Host& host = tester.host();
  const auto corner = [&tester] { return tester.pixelAt(16, 300 - 16); };
  const Color background = corner();
  for (int i = 0; i < 40; ++i) {
    tester.clock().advance(16667us);
    host.framePresented(2ms);
  }
  host.markNeedsPaint();
  EXPECT_EQ(corner(), background) << "off, nothing counted nor drawn";

  host.setFrameFigureShown(true);
  for (int i = 0; i < 40; ++i) {
    tester.clock().advance(16667us);
    host.framePresented(2ms);
  }
  host.markNeedsPaint();
  EXPECT_NE(corner(), background);
  host.setFrameFigureShown(false);
  EXPECT_EQ(corner(), background);
}

}  // namespace
}  // namespace qm::ui

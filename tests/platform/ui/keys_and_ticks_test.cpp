/*
 * Checks how key events, window focus, frame time and held drags reach a screen, and how
 * WidgetTester itself reports failures and paints. Input and clock steps go in through the tester,
 * and screens or callbacks append what they receive to vectors that the tests compare in order.
 * Several tests clear such a vector between phases, so that a later check sees just the events of
 * its own phase.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "platform/ui/widget_tester.h"
#include "test_screens.h"

namespace qm::ui {
namespace {

using testing::screenOf;
using namespace std::chrono_literals;

// A screen with a keyboard listener that writes every key event into `log` ("+a", "-a"), and
// that records the window's focus changes.
class KeyLogScreen : public Screen {
 public:
  // Events go into the caller's vector by reference, which lets a test read and clear the log
  // while the screen is running.
  explicit KeyLogScreen(std::vector<std::string>& log) : log_(log) {}
  WidgetPtr build(BuildContext&) override {
    return keyboardListener(
        {.onKeyDown = [this](SDL_Keycode k, Uint16) { log_.push_back("+" + name(k)); },
         .onKeyUp = [this](SDL_Keycode k, Uint16) { log_.push_back("-" + name(k)); }},
        center(text("keys")));
  }
  void appFocusChanged(AppFocus focus) override {
    log_.push_back(focus == AppFocus::background ? "background" : "foreground");
  }

 private:
  // Returning std::string copies the name at once; SDL may reuse the buffer behind the pointer on
  // a later call.
  static std::string name(SDL_Keycode k) { return SDL_GetKeyName(k); }
  std::vector<std::string>& log_;
};

TEST(KeyboardListener, HeldKeysStayDownAcrossPumpsAndOnlyTheTopLayerListens) {
  WidgetTester tester({400, 300});
  std::vector<std::string> log;
  auto& screen = tester.pumpWidget(std::make_unique<KeyLogScreen>(log));
  tester.pressKey(SDLK_LEFT);
  tester.pressKey(SDLK_UP);
  // Two seconds with both keys held must add nothing to the log: no repeated "+", and no "-"
  // before the release.
  tester.pump(2s);
  tester.releaseKey(SDLK_LEFT);
  EXPECT_EQ(log, (std::vector<std::string>{"+Left", "+Up", "-Left"}));

  // A dialog takes the keyboard from the screen below it.
  showDialog(screen.context(), [](BuildContext&) { return text("over"); });
  tester.pump();
  // Up is still held when the dialog opens, so the log is emptied after the pump, and whatever the
  // opening wrote does not count against the key sent next.
  log.clear();
  tester.sendKey(SDLK_a);
  EXPECT_TRUE(log.empty());
}

TEST(KeyboardListener, LosingWindowFocusLetsGoOfHeldKeysBeforeScreensHearOfIt) {
  WidgetTester tester({400, 300});
  std::vector<std::string> log;
  tester.pumpWidget(std::make_unique<KeyLogScreen>(log));
  tester.pressKey(SDLK_RIGHT);
  // Losing focus itself writes "-Right", and does so before "background", so a screen told of the
  // change no longer has a key held.
  tester.setAppFocus(AppFocus::background);
  tester.setAppFocus(AppFocus::background);  // no news: nothing more
  tester.setAppFocus(AppFocus::foreground);
  EXPECT_EQ(log, (std::vector<std::string>{"+Right", "-Right", "background", "foreground"}));
  // The key that came up while away does not come up twice.
  tester.releaseKey(SDLK_RIGHT);
  EXPECT_EQ(log.size(), 4u);
}

TEST(KeyboardListener, AFocusedFieldTakesKeysButAKeyHeldBeforeStillComesUp) {
  WidgetTester tester({400, 300});
  std::vector<std::string> log;
  TextEditingController name;
  tester.pumpWidget(screenOf([&](BuildContext&) {
    return keyboardListener({.onKeyDown = [&](SDL_Keycode, Uint16) { log.push_back("down"); },
                             .onKeyUp = [&](SDL_Keycode, Uint16) { log.push_back("up"); }},
                            center(textField(name)));
  }));
  // Pressed while the listener has the keyboard. The tap then moves the focus to the field, which
  // takes "x", yet the release of "q" must still reach the listener, or it would treat the key as
  // held for good.
  tester.pressKey(SDLK_q);
  tester.tap(Finder::type("TextField"));
  tester.sendKey(SDLK_x);
  tester.releaseKey(SDLK_q);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
}

// A screen that runs a FrameTicker and records every step it is handed.
class TickingScreen : public Screen {
 public:
  WidgetPtr build(BuildContext&) override { return text("ticks"); }
  // The callback captures this and appends to steps, a member constructed after the ticker. The
  // ticker may therefore be started only once the whole screen exists, as the test does.
  FrameTicker ticker{*this, [this](Duration dt) { steps.push_back(dt); }};
  std::vector<Duration> steps;
};

TEST(FrameTicker, HandsOutTheTimeBetweenFramesCappedForAStalledWindow) {
  WidgetTester tester({200, 200});
  auto& screen = tester.pumpWidget(std::make_unique<TickingScreen>());
  screen.ticker.start();
  tester.pump();  // the first frame after the start hands out no time
  // The tester splits the 48 ms into frames of at most 16 ms, so at least three steps arrive, and
  // their sum must lose nothing.
  tester.pump(48ms);
  // Frame by frame, the steps add up to the time that passed.
  Duration total{0};
  for (Duration step : screen.steps) {
    EXPECT_LE(step, 16ms);
    total += step;
  }
  EXPECT_EQ(total, 48ms);

  // Seconds without a frame (the tester steps the clock without running frames).
  screen.steps.clear();
  tester.clock().advance(5s);
  tester.host().frame();
  // A single frame follows the five seconds, and it hands out one step cut to kMaxFrameStep; the
  // lost time is not made up in further steps.
  ASSERT_EQ(screen.steps.size(), 1u);
  EXPECT_EQ(screen.steps.front(), kMaxFrameStep);

  screen.ticker.stop();
  screen.steps.clear();
  tester.pump(100ms);
  EXPECT_TRUE(screen.steps.empty());
  // A stopped ticker must also stop asking for frames, otherwise the host would go on animating
  // with nothing to do.
  EXPECT_FALSE(tester.host().animating());
}

TEST(WidgetTester, AHeldDragCanBeLookedAtBeforeTheDrop) {
  WidgetTester tester({400, 200});
  std::vector<std::string> log;
  tester.pumpWidget(screenOf([&](BuildContext&) {
    return row({draggable({.payload = 7, .feedback = [] { return text("ghost"); }},
                          sizedBox({.width = 100, .height = 100}, text("source"))),
                sizedBox({.width = 100}),
                dragTarget({.onMove =
                                [&](const DragDetails& d, const Rect&) {
                                  log.push_back("move " + std::to_string(d.payload));
                                },
                            .onLeave = [&](int) { log.push_back("leave"); }},
                           sizedBox({.width = 100, .height = 100}))});
  }));
  // The source spans x 0 to 100 and the target 200 to 300. The row centres both at y 50 to 150, so
  // y = 50 is their top edge, which counts as inside. The gesture stays down until up(), so the
  // checks in between see a drag in progress.
  TestGesture gesture = tester.press({50, 50});
  gesture.moveTo({250, 50});
  EXPECT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "move 7");
  gesture.moveTo({50, 150});
  EXPECT_EQ(log.back(), "leave");
  gesture.up();
}

TEST(WidgetTester, AFinderThatFindsNothingFailsNamingWhatItSoughtAndWhatIsShown) {
  WidgetTester tester({300, 200});
  tester.pumpWidget(screenOf([](BuildContext&) { return column({text("Yes"), text("No")}); }));
  // Both the lookup and the tap are inside the try block, so it does not matter which of them
  // throws. The message must hold the text sought and the texts on screen, in tree order.
  try {
    tester.tap(tester.find("Maybe"));
    FAIL() << "tapping a missing widget went on";
  } catch (const TesterError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("text \"Maybe\""), std::string::npos) << message;
    EXPECT_NE(message.find("\"Yes\" \"No\""), std::string::npos) << message;
  }
}

TEST(WidgetTester, PumpingPaintsNothingUntilPixelsAreAskedFor) {
  WidgetTester tester({100, 100});
  int paints = 0;
  tester.pumpWidget(screenOf([&](BuildContext&) {
    // The painter counts its runs and fills its area with white. A full second of frames and a tap
    // must leave the count at 0, and the first pixel read must bring it to exactly 1.
    return customPaint({.painter = [&](Canvas& c, const Rect& r) {
      ++paints;
      c.fillRect(r, colors::white);
    }});
  }));
  tester.pump(1s);
  tester.tap(Point{50, 50});
  EXPECT_EQ(paints, 0);
  EXPECT_EQ(tester.pixelAt(50, 50), colors::white);
  EXPECT_EQ(paints, 1);
}

}  // namespace
}  // namespace qm::ui

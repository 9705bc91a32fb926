#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/ui/host.h"
#include "platform/ui/ui.h"
#include "platform/ui/window_runner.h"

namespace qm::ui {
namespace {

using namespace std::chrono_literals;

class NameScreen : public Screen {
 public:
  explicit NameScreen(Host& host) : host_(host) {}
  void initState() override { name.requestFocus(); }
  WidgetPtr build(BuildContext&) override {
    return column({textField(name), textButton("CONFIRM",
                                               [this] {
                                                 confirmed = name.text();
                                                 host_.requestQuit();
                                               })},
                  {.main = MainAxisAlignment::start, .cross = CrossAxisAlignment::start});
  }
  TextEditingController name;
  std::string confirmed;

 private:
  Host& host_;
};

void push(SDL_Event e) {
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

SDL_Event mouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

TEST(RunWindow, RealEventsReachTheScreensUnderTheDummyDriver) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SystemClock clock;
  EventLoop loop(clock);
  Host host(loop);
  auto owned = std::make_unique<NameScreen>(host);
  NameScreen& screen = *owned;
  host.setRoot(std::move(owned));
  bool gaveUp = false;
  Timer safety = loop.startTimer(5s, [&] {
    gaveUp = true;
    host.requestQuit();
  });
  // Once the window is up and the first frame is laid out, type and press the button.
  loop.post([&] {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "Ann");
    push(text);
    host.ensureLaidOut();
    const Widget* layer = host.inputLayer();
    ASSERT_NE(layer, nullptr);
    // The button is the second child of the column, below the 300-wide field.
    Rect button;
    std::function<void(const Widget&)> find = [&](const Widget& w) {
      if (w.typeName() == "Button") button = w.rect();
      w.forEachChild(find);
    };
    find(*layer);
    // The layout is in logical pixels; the window speaks in its own.
    const float f = host.uiScaleFactor();
    const int x = int(button.center().x * f), y = int(button.center().y * f);
    push(mouseButton(SDL_MOUSEBUTTONDOWN, x, y));
    push(mouseButton(SDL_MOUSEBUTTONUP, x, y));
  });
  EXPECT_EQ(runWindow(host, {.title = "test", .width = 640, .height = 360}), 0);
  EXPECT_FALSE(gaveUp);
  EXPECT_EQ(screen.confirmed, "Ann");
  // Asked for 640 × 360, the window keeps its smallest size, 800 × 450: 0.625 of the 1280 × 720
  // reference, which the screens still lay out at.
  EXPECT_FLOAT_EQ(host.uiScaleFactor(), 0.625f);
  EXPECT_EQ(host.windowSize(), (Size{1280, 720}));
}

// A screen that, on its first build, queues work for the UI thread (as a page asking an already
// open store for its slots does) and notes when that work ran.
class QueuesWorkOnBuild : public Screen {
 public:
  explicit QueuesWorkOnBuild(Host& host) : host_(host) {}
  WidgetPtr build(BuildContext& context) override {
    if (!queued_) {
      queued_ = true;
      queuedAt = context.loop().now();
      context.loop().post([this, &context] {
        ranAt = context.loop().now();
        markNeedsBuild();
        host_.requestQuit();
      });
    }
    return text(ranAt ? "slots" : "...");
  }
  std::optional<Duration> ranAt;
  Duration queuedAt{0};

 private:
  Host& host_;
  bool queued_ = false;
};

TEST(RunWindow, WorkQueuedDuringAFrameRunsWithoutWaitingForInput) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SystemClock clock;
  EventLoop loop(clock);
  Host host(loop);
  auto owned = std::make_unique<QueuesWorkOnBuild>(host);
  QueuesWorkOnBuild& screen = *owned;
  host.setRoot(std::move(owned));
  Timer safety = loop.startTimer(5s, [&] { host.requestQuit(); });
  EXPECT_EQ(runWindow(host, {.title = "test", .width = 320, .height = 200}), 0);
  ASSERT_TRUE(screen.ranAt.has_value());
  // The loop sleeps up to a second when idle: work queued during a frame must not wait for that.
  EXPECT_LT(*screen.ranAt - screen.queuedAt, 250ms);
}

}  // namespace
}  // namespace qm::ui

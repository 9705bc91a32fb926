#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// The one window runWindow has open (SDL numbers a process's windows from 1).
SDL_Window* theWindow() {
  for (Uint32 id = 1; id < 10000; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

WindowRect frameOf(SDL_Window* window) {
  WindowRect r;
  SDL_GetWindowPosition(window, &r.x, &r.y);
  SDL_GetWindowSize(window, &r.width, &r.height);
  return r;
}

bool isFullscreen(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// The first display's bounds, as the window runner will see them.
WindowRect firstDisplay() {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Rect d{};
  EXPECT_EQ(SDL_GetDisplayBounds(0, &d), 0) << SDL_GetError();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return {d.x, d.y, d.w, d.h};
}

// Runs a window with `options` and carries out `steps` 30 ms apart, the first once the first frame
// is up; events a step pushes are dispatched before the next step.
void runSteps(WindowOptions options, std::vector<std::function<void(Host&)>> steps) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SystemClock clock;
  EventLoop loop(clock);
  Host host(loop);
  host.setRoot(std::make_unique<NameScreen>(host));
  std::size_t next = 0;
  Timer stepper;
  // One step per timer, each started after the step before: a busy machine that runs late never
  // runs two steps in one turn, before the events of the first were dispatched.
  std::function<void()> step = [&] {
    if (next == steps.size()) return host.requestQuit();
    steps[next++](host);
    stepper = loop.startTimer(std::chrono::milliseconds(30), step);
  };
  auto firstFrame = options.onFirstFrame;
  options.onFirstFrame = [&] {
    if (firstFrame) firstFrame();
    stepper = loop.startTimer(std::chrono::milliseconds(30), step);
  };
  bool gaveUp = false;
  Timer safety = loop.startTimer(10s, [&] {
    gaveUp = true;
    host.requestQuit();
  });
  EXPECT_EQ(runWindow(host, options), 0);
  EXPECT_FALSE(gaveUp) << "stuck at step " << next;
  EXPECT_EQ(next, steps.size());
}

TEST(RunWindow, OpensWhereItWasWhenADisplayHoldsItElseCentredAtItsDefaultSize) {
  const WindowRect display = firstDisplay();
  ASSERT_GE(display.width, 900);
  const WindowRect inside{display.x + 10, display.y + 20, 800, 450};
  const WindowRect pastTheEdge{display.x + display.width - 100, display.y + 20, 800, 450};
  const WindowRect centredDefault{display.x + (display.width - 880) / 2,
                                  display.y + (display.height - 500) / 2, 880, 500};
  struct Case {
    const char* name;
    std::optional<WindowRect> frame;
    WindowRect expected;
  };
  for (const Case& c : {Case{"remembered and on the display", inside, inside},
                        Case{"remembered but off the display", pastTheEdge, centredDefault},
                        Case{"nothing remembered", std::nullopt, centredDefault}}) {
    SCOPED_TRACE(c.name);
    WindowRect opened;
    bool full = true;
    runSteps({.title = "test", .width = 880, .height = 500, .frame = c.frame}, {[&](Host&) {
               opened = frameOf(theWindow());
               full = isFullscreen(theWindow());
             }});
    EXPECT_EQ(opened, c.expected);
    EXPECT_FALSE(full);
  }
}

// Fullscreen comes back fullscreen; F11 and the host's request switch it, each change is told,
// and the window's moves are told only while it is an ordinary window.
TEST(RunWindow, FullscreenSwitchesByKeyAndByRequestAndMovesAreToldOnlyWhenWindowed) {
  const WindowRect display = firstDisplay();
  const WindowRect remembered{display.x + 10, display.y + 20, 800, 450};
  std::vector<bool> fullscreenTold;
  std::vector<WindowRect> framesTold;
  const auto key = [](SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    push(e);
    e.type = SDL_KEYUP;
    push(e);
  };
  const auto moved = [] {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MOVED;
    e.window.windowID = SDL_GetWindowID(theWindow());
    push(e);
  };
  WindowOptions options{.title = "test", .frame = remembered, .fullscreen = true};
  options.onFullscreenChange = [&](bool on) { fullscreenTold.push_back(on); };
  options.onFrameChange = [&](const WindowRect& frame) { framesTold.push_back(frame); };
  runSteps(
      options,
      {
          [&](Host&) {
            EXPECT_TRUE(isFullscreen(theWindow())) << "it opens fullscreen";
            moved();
          },
          [&](Host&) {
            EXPECT_TRUE(framesTold.empty()) << "a fullscreen window has no place";
            key(SDLK_F11);
          },
          [&](Host&) {
            EXPECT_FALSE(isFullscreen(theWindow()));
            EXPECT_EQ(frameOf(theWindow()), remembered) << "back where it was";
            SDL_SetWindowPosition(theWindow(), display.x + 30, display.y + 40);
            moved();
          },
          [&](Host& host) {
            ASSERT_FALSE(framesTold.empty());
            EXPECT_EQ(framesTold.back(), (WindowRect{display.x + 30, display.y + 40, 800, 450}));
            host.requestFullscreen(true);
          },
          [&](Host& host) {
            EXPECT_TRUE(isFullscreen(theWindow()));
            host.requestFullscreen(true);   // already so: nothing to tell
            host.requestFullscreen(false);  // the last request of a turn counts
            host.requestFullscreen(true);
          },
          [&](Host&) {
            EXPECT_TRUE(isFullscreen(theWindow()));
            key(SDLK_RETURN);  // Return alone is not a fullscreen key
          },
          [&](Host&) {
            EXPECT_TRUE(isFullscreen(theWindow()));
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_RETURN;
            e.key.keysym.mod = KMOD_LALT;
            push(e);
          },
          [&](Host&) { EXPECT_FALSE(isFullscreen(theWindow())); },
      });
  // Opened fullscreen (not a change), F11 out, the request in, Alt+Return out.
  EXPECT_EQ(fullscreenTold, (std::vector<bool>{false, true, false}));
}

// A screen that wants a frame all the time, as the field does.
class AlwaysMoving : public Screen {
 public:
  AlwaysMoving() { ticker_.start(); }
  WidgetPtr build(BuildContext&) override { return text("moving"); }

 private:
  FrameTicker ticker_{*this, [](Duration) {}};
};

SDL_Event windowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

TEST(RunWindow, AMinimisedOrHiddenWindowDrawsNothingUntilItIsBack) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SystemClock clock;
  EventLoop loop(clock);
  Host host(loop);
  host.setRoot(std::make_unique<AlwaysMoving>());
  int presents = 0;
  std::vector<int> seen;  // presents counted at each step
  const SDL_WindowEventID away[] = {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN};
  const SDL_WindowEventID back[] = {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN};
  // Per round: send the window away, look twice 100 ms apart, bring it back, look again.
  int step = 0;
  Timer stepper;
  std::function<void()> next = [&] {
    const int round = step / 4;
    if (round == 2) return host.requestQuit();
    seen.push_back(presents);
    if (step % 4 == 0) push(windowEvent(away[round]));
    if (step % 4 == 2) push(windowEvent(back[round]));
    ++step;
    stepper = loop.startTimer(100ms, next);
  };
  Timer safety = loop.startTimer(10s, [&] { host.requestQuit(); });
  WindowOptions options{.title = "test", .width = 320, .height = 200};
  options.onPresented = [&] { ++presents; };
  options.onFirstFrame = [&] { stepper = loop.startTimer(100ms, next); };
  EXPECT_EQ(runWindow(host, options), 0);
  ASSERT_EQ(seen.size(), 8u);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "minimised" : "hidden");
    const int* at = &seen[round * 4];
    EXPECT_GT(at[0], 0);
    // Away: no frame at all in the 100 ms between the two looks.
    EXPECT_EQ(at[2], at[1]);
    // Back: frames again.
    EXPECT_GT(at[3], at[2]);
  }
  EXPECT_EQ(host.appFocus(), AppFocus::foreground);
}

}  // namespace
}  // namespace qm::ui

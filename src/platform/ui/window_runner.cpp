#include "platform/ui/window_runner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/frame_grid.h"
#include "platform/ui/gamepad_input.h"
#include "platform/ui/host_impl.h"
#include "platform/ui/picture_files.h"

namespace qm::ui {

namespace {

using namespace std::chrono_literals;
constexpr int kFramesPerSecond = 60;
// The last stretch of a wait for a frame is slept precisely rather than waited for with the
// events: SDL waits in whole milliseconds.
constexpr Duration kPreciseWait = 2ms;
// The longest the loop sleeps with nothing to do; anything queued wakes it earlier.
constexpr int kIdleWaitMs = 1000;
constexpr int kMinimumWidth = 800;
constexpr int kMinimumHeight = 450;

// ---- Choosing the renderer ----

bool containsSoftwareGlName(const char* name) {
  if (!name) return true;
  for (const char* marker : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"}) {
    if (std::strstr(name, marker)) return true;
  }
  return false;
}

// A machine without a GPU has no render node; then there is nothing to ask OpenGL about.
bool hasRenderNode() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

// Asks OpenGL through a throwaway hidden window whether it runs on a real GPU.
bool openGlIsHardware() {
  if (!hasRenderNode()) return false;
  SDL_Window* probe = SDL_CreateWindow("probe", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return false;
  bool hardware = false;
  if (SDL_GLContext gl = SDL_GL_CreateContext(probe)) {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    if (getString) {
      hardware = !containsSoftwareGlName(reinterpret_cast<const char*>(getString(kGlRenderer)));
    }
    SDL_GL_DeleteContext(gl);
  }
  SDL_DestroyWindow(probe);
  return hardware;
}

// ---- SDL events to host calls ----

class EventTranslator {
 public:
  // `windowed` is where the window goes when it leaves fullscreen, if it opened fullscreen.
  EventTranslator(Host& host, SDL_Window* window, SDL_Renderer* renderer,
                  const WindowOptions& options, SDL_Rect windowed)
      : host_(host),
        window_(window),
        renderer_(renderer),
        options_(options),
        windowed_(windowed),
        gamepads_(host) {
    measure();
  }

  // Puts the window into borderless desktop fullscreen or back, and says so when it changed.
  // Leaving fullscreen gives the window back its last size and place.
  void setFullscreen(bool on) {
    if (on == isFullscreen()) return;
    if (on) {
      // Window managers do not all put a window back where it was: remember it ourselves.
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      std::fprintf(stderr, "quillmont: cannot change to or from fullscreen: %s\n", SDL_GetError());
    } else if (!on && windowed_.w > 0) {
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    measure();
    if (isFullscreen() == on && options_.onFullscreenChange) options_.onFullscreenChange(on);
  }

  // False while the window is minimised or hidden: it then draws nothing until it is back.
  bool visible() const { return visible_; }

  // After the first frame: controllers are looked for only once the window shows something.
  void startGamepads() { gamepads_.start(); }

  // Returns false when the event asks the program to end (SDL_QUIT, the window closed).
  bool dispatch(const SDL_Event& e) {
    if (gamepads_.handle(e)) return true;
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        return windowEvent(e.window);
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          host_.pointerDown(fromMouse(e.button.x, e.button.y));
        }
        return true;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          host_.pointerUp(fromMouse(e.button.x, e.button.y));
        }
        return true;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          host_.pointerMove(fromMouse(e.motion.x, e.motion.y));
        return true;
      case SDL_MOUSEWHEEL: {
        float dy = e.wheel.preciseY;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        host_.wheel(fromMouse(x, y), -dy);
        return true;
      }
      case SDL_FINGERDOWN:
        if (!fingerDown_) {
          fingerDown_ = true;
          finger_ = e.tfinger.fingerId;
          host_.pointerDown(fromFinger(e.tfinger));
        }
        return true;
      case SDL_FINGERMOTION:
        if (isOurFinger(e.tfinger)) host_.pointerMove(fromFinger(e.tfinger));
        return true;
      case SDL_FINGERUP:
        if (isOurFinger(e.tfinger)) {
          fingerDown_ = false;
          host_.pointerUp(fromFinger(e.tfinger));
        }
        return true;
      case SDL_KEYDOWN:
        if (isFullscreenToggle(e.key)) {
          if (!e.key.repeat) toggleFullscreen();
          return true;
        }
        if (isFrameFigureKey(e.key)) {
          if (!e.key.repeat) host_.setFrameFigureShown(!host_.frameFigureShown());
          return true;
        }
        host_.keyDown(e.key.keysym.sym, e.key.keysym.mod);
        return true;
      case SDL_KEYUP:
        if (!isFullscreenToggle(e.key) && !isFrameFigureKey(e.key)) {
          host_.keyUp(e.key.keysym.sym, e.key.keysym.mod);
        }
        return true;
      case SDL_TEXTINPUT:
        host_.textInput(e.text.text);
        return true;
      default:
        return true;
    }
  }

 private:
  bool windowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_CLOSE:
        return false;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        measure();
        reportFrame();
        break;
      case SDL_WINDOWEVENT_MOVED:
        reportFrame();
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        visible_ = false;
        focus(AppFocus::background);
        break;
      case SDL_WINDOWEVENT_HIDDEN:
        visible_ = false;
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        focus(AppFocus::background);
        break;
      case SDL_WINDOWEVENT_RESTORED:
        visible_ = true;
        focus(AppFocus::foreground);
        host_.markNeedsPaint();
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        focus(AppFocus::foreground);
        host_.markNeedsPaint();
        break;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_EXPOSED:
        visible_ = true;
        host_.markNeedsPaint();
        break;
      case SDL_WINDOWEVENT_LEAVE:
        host_.pointerLeft();
        break;
      default:
        break;
    }
    return true;
  }

  void focus(AppFocus f) {
    if (f == host_.appFocus()) return;
    host_.setAppFocus(f);
    if (options_.onFocusChange) options_.onFocusChange(f);
  }

  // The window's size in pixels (its drawable size: more than its size in points on a high-DPI
  // display) goes to the host; mouse positions come in points.
  void measure() {
    int pixelsW = 0, pixelsH = 0, pointsW = 0, pointsH = 0;
    SDL_GetRendererOutputSize(renderer_, &pixelsW, &pixelsH);
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    pixelsPerPoint_ = pointsW > 0 ? float(pixelsW) / float(pointsW) : 1.f;
    host_.setWindowSize({float(pixelsW), float(pixelsH)});
  }

  Point fromMouse(int x, int y) const { return {x * pixelsPerPoint_, y * pixelsPerPoint_}; }

  // The window's own keys (input_map.h): fullscreen (borderless desktop) and the frame figure.
  static bool isFullscreenToggle(const SDL_KeyboardEvent& k) {
    return isAction(Action::fullscreen, k.keysym.sym, k.keysym.mod);
  }
  static bool isFrameFigureKey(const SDL_KeyboardEvent& k) {
    return isAction(Action::frameFigure, k.keysym.sym, k.keysym.mod);
  }

  void toggleFullscreen() { setFullscreen(!isFullscreen()); }

  bool isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }

  // Tells where an ordinary window now is. A fullscreen, maximised or minimised window says
  // nothing: its place is the desktop's, not the player's.
  void reportFrame() {
    if (!options_.onFrameChange) return;
    const Uint32 notWindowed =
        SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
    if ((SDL_GetWindowFlags(window_) & notWindowed) != 0) return;
    WindowRect frame;
    SDL_GetWindowPosition(window_, &frame.x, &frame.y);
    SDL_GetWindowSize(window_, &frame.width, &frame.height);
    if (frame.width > 0 && frame.height > 0) options_.onFrameChange(frame);
  }

  // One finger at a time is the pointer; the others are ignored until it lifts.
  bool isOurFinger(const SDL_TouchFingerEvent& f) const {
    return fingerDown_ && f.fingerId == finger_;
  }

  Point fromFinger(const SDL_TouchFingerEvent& f) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {f.x * float(w), f.y * float(h)};
  }

  Host& host_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  float pixelsPerPoint_ = 1;
  const WindowOptions& options_;
  SDL_Rect windowed_;  // the window's place and size before it last went fullscreen
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  bool visible_ = true;
  GamepadInput gamepads_;
};

void setWindowIcon(SDL_Window* window, const std::string& path) {
  if (path.empty()) return;
  std::string error;
  if (SDL_Surface* icon = loadPictureFile(path, error)) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  } else {
    std::fprintf(stderr, "quillmont: no window icon: %s\n", error.c_str());
  }
}

// The connected displays' bounds, in screen coordinates.
std::vector<WindowRect> connectedDisplays() {
  std::vector<WindowRect> displays;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0) {
      displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
  }
  return displays;
}

// The part of the first display that task bars and docks leave free, in screen coordinates, or
// nothing when SDL cannot tell (the window then opens centred at the size asked for).
std::optional<WindowRect> usableArea() {
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) return std::nullopt;
  return WindowRect{r.x, r.y, r.w, r.h};
}

int toTimeoutMs(Duration d) {
  return int(std::max<std::int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(d).count()));
}

// How long to wait for events before a frame due in `d`: whole milliseconds that end at least a
// millisecond early (the rest is slept precisely), nothing when less than kPreciseWait is left.
int toFrameTimeoutMs(Duration d) {
  if (d < kPreciseWait) return 0;
  return int(std::chrono::floor<std::chrono::milliseconds>(d).count()) - 1;
}

}  // namespace

int runWindow(Host& host, const WindowOptions& options) {
  Host::Impl& m = *host.impl_;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "quillmont: cannot start the video system: %s\n", SDL_GetError());
    return 1;
  }
  bool useGpu = options.renderer == RendererChoice::accelerated;
  if (options.renderer == RendererChoice::automatic) useGpu = openGlIsHardware();
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resize == WindowResize::resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Where the window was last time, if that is still on a display; else centred in the first
  // display's free area, and no larger than it (a small laptop, a portrait screen).
  SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height};
  WindowRect smallest{0, 0, kMinimumWidth, kMinimumHeight};
  if (auto usable = usableArea()) {
    smallest = smallestWindowOn(kMinimumWidth, kMinimumHeight, *usable);
    const WindowRect first =
        firstWindowFrame(options.width, options.height, smallest.width, smallest.height, *usable);
    place = {first.x, first.y, first.width, first.height};
  }
  if (options.frame) {
    const std::vector<WindowRect> displays = connectedDisplays();
    if (auto frame =
            restoredWindowFrame(options.frame, displays, smallest.width, smallest.height)) {
      place = {frame->x, frame->y, frame->width, frame->height};
    }
  }
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h, flags);
  if (!window) {
    std::fprintf(stderr, "quillmont: cannot open the window: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 1;
  }
  SDL_Renderer* renderer = nullptr;
  bool vsync = false;
  if (useGpu) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    vsync = renderer != nullptr;
  }
  if (!renderer) {
    // OpenGL is a software rasteriser here (or absent): SDL's own software renderer straight into
    // the window's framebuffer is the fastest way to draw.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    std::fprintf(stderr, "quillmont: cannot create a renderer: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 1;
  }
  // Every control of every screen fits from this size on; a display smaller than that gets a
  // window no larger than its free area.
  SDL_SetWindowMinimumSize(window, smallest.width, smallest.height);
  host.setRenderer(renderer);
  host.setUiScale({.fitReference = options.uiScaleFollowsWindow});
  // Text input is on only while a field has the keyboard.
  m.keyboard.setTextInputSwitch([](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); });

  // Tasks posted from other threads wake the loop through an SDL event.
  const Uint32 wakeEvent = SDL_RegisterEvents(1);
  m.loop.setWakeup([wakeEvent] {
    SDL_Event e{};
    e.type = wakeEvent;
    SDL_PushEvent(&e);
  });

  EventTranslator events(host, window, renderer, options, place);
  m.fullscreenRequest.reset();
  m.quitRequested = false;
  // Without vsync, frames are due on a fixed grid; with it, the display paces them.
  FrameGrid grid(kFramesPerSecond);
  grid.restart(m.loop.now());
  // A frame is drawn a little before it is due and put up when due, so that the time its
  // drawing takes, which changes from frame to frame, does not move it off the grid.
  DrawLead drawLead;
  bool wantedFrame = false;  // whether the last turn ended wanting another frame
  bool presented = false;
  // Whether a turn wanted no frame since the last one was put up (the frame-rate figure counts
  // runs of motion only).
  bool stillBefore = true;
  for (bool firstTurn = true; !m.quitRequested; firstTurn = false) {
    // Sleep until an event, the next timer or the next frame, whichever comes first; work
    // already queued for this thread (a microtask posted while building) means no sleep at all.
    const Duration lead = vsync ? Duration::zero() : drawLead.lead();
    int timeoutMs = kIdleWaitMs;
    if (m.loop.hasQueuedTasks()) {
      timeoutMs = 0;
    } else if (host.needsFrame() && events.visible()) {
      timeoutMs = vsync ? 0 : toFrameTimeoutMs(grid.untilDue(m.loop.now() + lead));
    }
    if (auto next = m.loop.untilNextTimer()) timeoutMs = std::min(timeoutMs, toTimeoutMs(*next));
    SDL_Event e;
    // The first frame goes up before the window's first events are read: they only say that it
    // is shown, entered and focused, and reading them takes most of a millisecond.
    if (!firstTurn && SDL_WaitEventTimeout(&e, timeoutMs)) {
      do {
        if (!events.dispatch(e)) m.quitRequested = true;
      } while (!m.quitRequested && SDL_PollEvent(&e));
    }
    if (m.quitRequested) break;
    m.loop.runDue();
    if (m.quitRequested) break;
    if (auto fullscreen = std::exchange(m.fullscreenRequest, std::nullopt)) {
      events.setFullscreen(*fullscreen);
    }
    // A minimised or hidden window draws nothing: its frames wait until it is shown again.
    const bool wanted = host.needsFrame() && events.visible();
    if (wanted && !vsync) {
      // After a time with nothing to draw, the first frame wanted is drawn at once.
      if (!wantedFrame) grid.restart(m.loop.now());
      // A frame to start within a millisecond or two is slept to precisely.
      const Duration left = grid.untilDue(m.loop.now() + lead);
      if (left > Duration::zero() && left < kPreciseWait && !m.loop.hasQueuedTasks()) {
        std::this_thread::sleep_for(left);
      }
    }
    const Duration now = m.loop.now();
    if (wanted && (vsync || grid.isDue(now + lead))) {
      const Duration due = grid.due();
      grid.frameRan(std::max(now, due));
      host.frame();
      if (host.paint()) {
        Duration drawing = m.loop.now() - now;
        if (!vsync) {
          // The software renderer draws when its commands are flushed: draw now, then put the
          // frame up when it is due.
          SDL_RenderFlush(renderer);
          drawing = m.loop.now() - now;
          drawLead.add(drawing);
          const Duration early = due - m.loop.now();
          if (early > Duration::zero()) std::this_thread::sleep_for(early);
        }
        SDL_RenderPresent(renderer);
        if (host.frameFigureShown()) {
          host.framePresented(drawing, stillBefore ? FrameRun::afterStill : FrameRun::continued);
        }
        stillBefore = false;
        if (options.onPresented) options.onPresented();
        if (!presented) {
          presented = true;
          if (options.onFirstFrame) options.onFirstFrame();
          // What the first frame does not show waits until it is up: the task bar's icon and
          // the controllers.
          setWindowIcon(window, options.iconPath);
          events.startGamepads();
        }
      }
    }
    wantedFrame = host.needsFrame() && events.visible();
    if (!wantedFrame) stillBefore = true;
  }

  m.loop.setWakeup(nullptr);
  m.keyboard.setTextInputSwitch(nullptr);
  host.setRenderer(nullptr);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return 0;
}

}  // namespace qm::ui

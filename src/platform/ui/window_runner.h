#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/build_context.h"
#include "platform/ui/window_placement.h"

namespace qm::ui {

class Host;

enum class RendererChoice {
  automatic,  // the GPU when there is a real one, else SDL's software renderer
  software,
  accelerated,  // whatever SDL picks first, even if it is a software rasteriser
};
enum class WindowResize { resizable, fixed };

struct WindowOptions {
  std::string title = "Quillmont";
  int width = 1280;
  int height = 720;
  WindowResize resize = WindowResize::resizable;
  RendererChoice renderer = RendererChoice::automatic;
  // Screens lay out in logical pixels that the window maps to its own by one factor, its size
  // against a 1280 × 720 reference; off, one logical pixel is one window pixel.
  bool uiScaleFollowsWindow = true;
  // The window's icon (a picture file); none when empty or when it cannot be loaded.
  std::string iconPath{};
  // Called when the window loses focus or is minimised (background) and when it comes back,
  // after the host's screens have heard of it.
  std::function<void(AppFocus)> onFocusChange{};
  // Called once, just after the first frame was presented (start-up measurements).
  std::function<void()> onFirstFrame{};
  // Called just after every frame was presented (frame-pacing measurements).
  std::function<void()> onPresented{};
  // Where the window was last time: it opens there at that size when that still lies wholly on a
  // connected display (restoredWindowFrame), else centred at width × height.
  std::optional<WindowRect> frame{};
  // Opens in borderless desktop fullscreen; leaving it gives the window the place above.
  bool fullscreen = false;
  // Called when the window has gone fullscreen or come back from it: by F11 or Alt+Return, or
  // through Host::requestFullscreen.
  std::function<void(bool fullscreen)> onFullscreenChange{};
  // Called when the window was moved or resized while it is an ordinary window (not fullscreen,
  // maximised or minimised), with its place and size.
  std::function<void(const WindowRect&)> onFrameChange{};
};

// Opens a window for `host` and runs the UI thread's loop until the window is closed or
// Host::requestQuit() is called: waits for input, timers or queued tasks (whichever comes first),
// dispatches SDL events to the host, runs what is due and draws frames. Returns 0 on a normal
// end, 1 when the window or renderer could not be created (after logging why).
int runWindow(Host& host, const WindowOptions& options);

}  // namespace qm::ui

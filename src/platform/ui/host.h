#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_render.h>

#include "platform/core/event_loop.h"
#include "platform/ui/build_context.h"
#include "platform/ui/dialog.h"
#include "platform/ui/theme.h"
#include "platform/ui/widget.h"

namespace qm::ui {

class Resources;
class Screen;

enum class AppFocus { foreground, background };
enum class RendererChoice {
  automatic,    // the GPU when OpenGL is real, else SDL's software renderer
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
  // Called when the window loses focus or is minimised (background) and when it comes back.
  std::function<void(AppFocus)> onFocusChange{};
  // Called once after the window and renderer exist, before the first frame (for the engine).
  std::function<void(SDL_Window*, SDL_Renderer*)> onWindowReady{};
};

// Runs the toolkit: owns the root screen, the dialog stack, the snack bars and the font and
// picture caches, turns input into gestures and draws frames. One per window; UI thread only.
class Host {
 public:
  explicit Host(EventLoop& loop);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Replaces the root screen (disposing the old one) and asks for a build.
  void setRoot(std::unique_ptr<Screen> root);
  Screen* root() const;
  // Publishes `object` by type to every screen and dialog (below any provider of the same type).
  template <class T>
  void provide(T& object) {
    provideErased(std::type_index(typeid(T)), &object);
  }
  void provideErased(std::type_index type, void* object);

  void setTheme(Theme theme);
  const Theme& theme() const;
  EventLoop& loop() const;
  Clock& clock() const;

  // The size the tree is laid out at (the window's); a change relayouts.
  void setWindowSize(Size size);
  Size windowSize() const;
  // Where frames are painted; null stops painting. Textures of the old renderer are dropped.
  void setRenderer(SDL_Renderer* renderer);
  Resources& resources();

  // Asks for a rebuild (and relayout and repaint) before the next frame.
  void markNeedsBuild();
  // Asks for a repaint only (hover looks, the cursor blink).
  void markNeedsPaint();
  // True when the next frame() would do work: dirty, or something animating.
  bool needsFrame() const;
  // True while an animation, ticker or drag wants a frame as soon as possible.
  bool animating() const;
  // Runs the due passes: tickers, then build and layout when dirty or animating, then paint into
  // the renderer (when one is set) when anything changed. Returns true when it painted.
  bool frame();
  // Builds and lays out now if a build is due (before input is dispatched to a stale tree).
  void ensureLaidOut();

  // Input in window coordinates, as the tester and the real window both deliver it.
  void pointerDown(Point p);
  void pointerMove(Point p);
  void pointerUp(Point p);
  // Positive dy scrolls the content up (the wheel turned towards the user shows what is below).
  void wheel(Point p, float dy);
  void keyDown(SDL_Keycode key, Uint16 mods);
  void keyUp(SDL_Keycode key, Uint16 mods);
  void textInput(std::string_view utf8);
  // Converts one SDL event into the calls above (window events included). Returns false for
  // SDL_QUIT and window close.
  bool handleEvent(const SDL_Event& event);

  // Opens a window and runs until it is closed or requestQuit() is called. Returns 0 on a normal
  // end, 1 when the window or renderer could not be created (after logging why).
  int runWindow(const WindowOptions& options);
  // Ends runWindow after the current turn. Callable from timers and microtasks.
  void requestQuit();

  // Dialogs (see dialog.h for the free functions screens use).
  DialogHandle showDialog(const BuildContext& opener, DialogBuilder builder, Dismissible dismissible);
  DialogHandle showDialog(const BuildContext& opener, std::unique_ptr<Screen> content,
                          Dismissible dismissible);
  void closeDialog(std::uint64_t id);
  bool isDialogOpen(std::uint64_t id) const;
  std::size_t openDialogCount() const;
  // Snack bars (see dialog.h).
  void showSnackBar(std::string text);
  // The message on screen now, if any.
  std::optional<std::string> currentSnackBar() const;

  // The laid-out layer roots in paint order (root first), for finders.
  std::vector<const Widget*> layers() const;
  // The layer that takes input now (the top dialog's, else the root's).
  const Widget* inputLayer() const;

  // Called by screens; not for screen code.
  void screenGone(Screen& screen);
  void mount(Screen& screen, const BuildContext& parent, std::uint64_t dialogId);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm::ui

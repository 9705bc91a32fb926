#pragma once

#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/event_loop.h"
#include "platform/ui/build_context.h"
#include "platform/ui/dialog.h"
#include "platform/ui/frame_figure.h"
#include "platform/ui/input_map.h"
#include "platform/ui/theme.h"
#include "platform/ui/widget.h"

struct SDL_Renderer;

namespace qm::ui {

class Resources;
class Screen;
struct WindowOptions;

// How the window's pixels relate to the logical pixels screens lay out in.
struct UiScale {
  // One logical pixel is `factor` window pixels (when not fitted to the reference).
  float factor = 1;
  // When set, the factor follows the window: its size against a 1280 × 720 reference (720 × 1280
  // when it is taller than wide), so a layout looks the same at every size, only sharper.
  bool fitReference = false;
};

// Runs the toolkit for one window: owns the root screen and the layers above it, and hands the
// work to its parts (build_owner.h builds, pointer_router.h and drag_session.h take the pointer,
// keyboard_focus.h the keyboard, overlay_layers.h the dialogs and snack bars; window_runner.h
// drives it from a real window). UI thread only.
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

  // The window's size in its own pixels; a change relayouts.
  void setWindowSize(Size pixels);
  // The size the tree is laid out at, in logical pixels (the window's size over the UI scale).
  Size windowSize() const;
  // How logical pixels map to the window's (fixed 1 unless set).
  void setUiScale(UiScale scale);
  // Window pixels per logical pixel now.
  float uiScaleFactor() const;
  // Where frames are painted; null stops painting. Textures of the old renderer are dropped.
  void setRenderer(SDL_Renderer* renderer);
  Resources& resources();

  // The window went to the background or came back: held keys are let go first, then every
  // mounted screen hears of it. Repeating the current focus does nothing.
  void setAppFocus(AppFocus focus);
  AppFocus appFocus() const;

  // Asks for a rebuild (and relayout and repaint) before the next frame.
  void markNeedsBuild();
  // Asks for a repaint only (hover looks, the cursor blink).
  void markNeedsPaint();
  // True when the next frame() would do work: dirty, or something animating.
  bool needsFrame() const;
  // True while an animation, ticker or drag wants a frame as soon as possible.
  bool animating() const;
  // Runs the due passes: tickers, then build and layout when dirty or animating. Paints nothing.
  void frame();
  // True when something changed since the last paint.
  bool needsPaint() const;
  // Paints the laid-out layers into the renderer (when one is set). Returns true when it painted.
  bool paint();
  // Builds and lays out now if a build is due (before input is dispatched to a stale tree).
  void ensureLaidOut();

  // Input in window pixels, as the tester and the real window both deliver it (divided by the UI
  // scale on the way in).
  void pointerDown(Point p);
  void pointerMove(Point p);
  void pointerUp(Point p);
  // The pointer left the window.
  void pointerLeft();
  // Positive dy scrolls the content up (the wheel turned towards the user shows what is below).
  void wheel(Point p, float dy);
  // A key, or a gamepad's button as input_map.h codes it. A key (or the pointer) makes the
  // keyboard the device in hand.
  void keyDown(SDL_Keycode key, Uint16 mods);
  void keyUp(SDL_Keycode key, Uint16 mods);
  // The device the player used last (the gamepad tells its kind); a change rebuilds, so prompts
  // name the controls of the device in hand.
  void setInputDevice(InputDevice device);
  void textInput(std::string_view utf8);

  // The frame-rate figure in a corner (frames a second and the time a frame takes to draw; see
  // frame_figure.h), off unless switched on; the window runner switches it with F3.
  void setFrameFigureShown(bool shown);
  bool frameFigureShown() const;
  // Told by the window runner of every frame it put up, `drawing` after the frame started, and
  // whether it came after a time with nothing to draw.
  void framePresented(Duration drawing, FrameRun run = FrameRun::continued);

  // Ends runWindow (window_runner.h) after the current turn. Callable from timers and microtasks.
  void requestQuit();
  // True once requestQuit was called and runWindow has not yet ended for it (tests ask).
  bool quitRequested() const;
  // Asks runWindow to put its window into borderless fullscreen or back, after the current turn
  // (the last request of a turn counts). Nothing happens without a window, or when the window is
  // already so.
  void requestFullscreen(bool on);

  // Dialogs (see dialog.h for the free functions screens use).
  DialogHandle showDialog(const BuildContext& opener, DialogBuilder builder,
                          Dismissible dismissible);
  DialogHandle showDialog(const BuildContext& opener, std::unique_ptr<Screen> content,
                          Dismissible dismissible);
  void closeDialog(std::uint64_t id);
  bool isDialogOpen(std::uint64_t id) const;
  std::size_t openDialogCount() const;
  // Snack bars (see dialog.h): `text` replaces the message shown, and goes with the screen of
  // `shownOn` if that goes first.
  void showSnackBar(const BuildContext& shownOn, std::string text);
  // The message on screen now, if any.
  std::optional<std::string> currentSnackBar() const;

  // The laid-out layer roots in paint order (root first, the picture of a drag last), for
  // finders.
  std::vector<const Widget*> layers() const;
  // The layer that takes input now (the top dialog's, else the root's).
  const Widget* inputLayer() const;
  // The control the keyboard's focus rests on in that layer, if it is shown.
  const Widget* focusedControl() const;

 private:
  friend class Screen;  // screenGone
  friend int runWindow(Host& host, const WindowOptions& options);
  // A screen is being destroyed: forget it, its pointer gestures and the dialogs it opened.
  void screenGone(Screen& screen);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm::ui

#pragma once

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/ui/host.h"
#include "platform/ui/screen.h"
#include "platform/ui/widget.h"

namespace qm::ui {

// Picks widgets out of the laid-out tree (all layers, root first, in paint order).
struct Finder {
  std::function<bool(const Widget&)> matches{};
  std::string description{};  // for failure messages: `text "OK"`

  // Text widgets whose content equals `text`.
  static Finder text(std::string text);
  // Text widgets whose content contains `part`.
  static Finder textContaining(std::string part);
  // Widgets with this key.
  static Finder key(std::string key);
  // Widgets of this type name ("Image", "TextField").
  static Finder type(std::string typeName);
};

// Every laid-out widget of `host` (all layers, root first, in paint order) that `finder` matches.
// The tester finds through it; so can code that drives a real window.
std::vector<const Widget*> findAll(Host& host, const Finder& finder);

// What the tester throws when a finder finds nothing (or more than one widget where one was
// wanted). A test that throws fails with this message; the program goes on to the next test.
class TesterError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class WidgetTester;

// A press that the test moves by hand: the pointer stays down between calls, so the test can look
// at the screen in the middle of a drag. Releases (as a cancel-free `up` at the last point) when
// destroyed if the test did not.
class TestGesture {
 public:
  TestGesture(TestGesture&& other) noexcept;
  TestGesture& operator=(TestGesture&&) = delete;
  ~TestGesture();
  // Moves the pointer to `to` in `steps` equal moves, running a frame after each.
  void moveTo(Point to, int steps = 10);
  // Releases the pointer where it is now and runs a frame.
  void up();
  Point position() const { return at_; }

 private:
  friend class WidgetTester;
  TestGesture(WidgetTester& tester, Point at) : tester_(&tester), at_(at) {}
  WidgetTester* tester_;
  Point at_;
};

// The pixels a tester paints into. A window on a 24-bit display keeps no alpha channel
// (`window`); a surface with one (`withAlpha`) is the default.
enum class TesterPixels { withAlpha, window };

// Drives screens headless: a software renderer on a surface, a ManualClock and an EventLoop.
// Nothing sleeps: time moves only through pump(). Frames are built and laid out but not painted
// until a test asks for pixels (renderToPng, pixelAt, pixels).
class WidgetTester {
 public:
  explicit WidgetTester(Size window = {800, 600}, TesterPixels pixels = TesterPixels::withAlpha);
  ~WidgetTester();
  WidgetTester(const WidgetTester&) = delete;
  WidgetTester& operator=(const WidgetTester&) = delete;

  ManualClock& clock() { return clock_; }
  EventLoop& loop() { return *loop_; }
  Host& host() { return *host_; }

  // Resizes the window (in its own pixels) and lays out again.
  void setWindowSize(float width, float height);
  // How logical pixels map to the window's (one to one unless set), and lays out again.
  void setUiScale(UiScale scale);
  // Shows `screen` as the root and runs one frame; returns it so the test can look at its state.
  template <class S>
  S& pumpWidget(std::unique_ptr<S> screen) {
    S& ref = *screen;
    setRoot(std::move(screen));
    return ref;
  }
  void setRoot(std::unique_ptr<Screen> screen);
  // Moves the clock forward by `by` (firing timers in order, frame by frame while something
  // animates), then runs a frame. Paints nothing.
  void pump(Duration by = Duration{0});
  // Pumps frames of 16 ms until nothing animates (at most `limit`).
  void pumpAndSettle(Duration limit = std::chrono::seconds(10));

  // Finding. find() means an exact text match.
  Finder find(std::string text) const { return Finder::text(std::move(text)); }
  Finder findByKey(std::string key) const { return Finder::key(std::move(key)); }
  std::vector<const Widget*> findAll(const Finder& finder) const;
  // The one widget matching. Throws TesterError, naming what was sought and the texts on
  // screen, unless there is exactly one.
  const Widget& widget(const Finder& finder) const;
  bool exists(const Finder& finder) const { return !findAll(finder).empty(); }
  bool exists(std::string text) const { return exists(find(std::move(text))); }
  std::size_t count(const Finder& finder) const { return findAll(finder).size(); }
  // The window rectangle of the one widget matching.
  Rect rectOf(const Finder& finder) const;
  // The control the keyboard's focus rests on, if it is shown.
  const Widget* focused() const;
  // The texts shown inside the focused control, joined by spaces ("" when nothing is focused).
  std::string focusedLabel() const;

  // Input. Points are window pixels, as a real window delivers them (at a UI scale of 1 they are
  // the logical pixels of the layout). Taps on a finder go to the centre of the widget through
  // hit-testing, as a real click would: a widget covered by a dialog's scrim does not get it.
  void tap(const Finder& finder);
  void tap(Point at);
  // Presses at `from`, moves in `steps` equal moves to `to`, releases; a frame after each move.
  void drag(Point from, Point to, int steps = 10);
  // Presses at `at` and keeps the pointer down until the gesture's up() (or its end).
  [[nodiscard]] TestGesture press(Point at);
  void wheel(Point at, float dy);
  // Taps the field to focus it, replaces its text with `text` as typing would.
  void enterText(const Finder& field, std::string_view text);
  // Types into the focused field.
  void sendText(std::string_view utf8);
  // Presses and releases a key.
  void sendKey(SDL_Keycode key, Uint16 mods = KMOD_NONE);
  // Holds a key down across pumps until releaseKey.
  void pressKey(SDL_Keycode key, Uint16 mods = KMOD_NONE);
  void releaseKey(SDL_Keycode key, Uint16 mods = KMOD_NONE);
  // The window goes to the background or comes back.
  void setAppFocus(AppFocus focus);

  // Paints the current frame into the tester's surface, as the window would present it.
  void paint();
  // Paints the current frame and writes it as a PNG. Returns false (and logs) on failure.
  bool renderToPng(const std::filesystem::path& path);
  // Paints the current frame and returns the colour at a window pixel (fully opaque when the
  // surface has no alpha channel).
  Color pixelAt(int x, int y);
  // Paints the current frame once and returns every window pixel, row after row, as pixelAt
  // gives them.
  std::vector<Color> pixels();

 private:
  friend class TestGesture;
  void recreateSurface(int width, int height);
  // Runs queued tasks and a frame, as the window does after input.
  void settleInput();
  // A pixel of the surface as a colour.
  Color colorOf(std::uint32_t pixel) const;

  ManualClock clock_;
  std::unique_ptr<EventLoop> loop_;
  std::unique_ptr<Host> host_;
  struct SDL_Surface* surface_ = nullptr;
  struct SDL_Renderer* renderer_ = nullptr;
  TesterPixels format_ = TesterPixels::withAlpha;
  bool videoInitialised_ = false;
};

}  // namespace qm::ui

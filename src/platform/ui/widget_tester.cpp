/*
 * Runs a Host against an SDL software renderer and a clock that the test moves by hand. Input goes
 * to the Host and is followed by settleInput, so the tree is up to date when a call returns.
 * Finders walk the laid-out layers and return pointers into the current tree; a rebuild replaces
 * that tree, so look widgets up again after input or a pump. Pixels are produced separately, by
 * paint, which the pixel readers call first.
 */
#include "platform/ui/widget_tester.h"

#include <SDL2/SDL.h>

#include <cassert>
#include <cstdio>
#include <sstream>
#include <utility>

#include "platform/ui/picture_files.h"

namespace qm::ui {

using namespace std::chrono_literals;

Finder Finder::text(std::string text) {
  return {[text](const Widget& w) {
            const std::string* t = w.textContent();
            // The type check leaves out other widgets that report text, such as the fields
            // enterText works on.
            return t && w.typeName() == "Text" && *t == text;
          },
          "text \"" + text + "\""};
}

Finder Finder::textContaining(std::string part) {
  return {[part](const Widget& w) {
            const std::string* t = w.textContent();
            return t && w.typeName() == "Text" && t->find(part) != std::string::npos;
          },
          "text containing \"" + part + "\""};
}

Finder Finder::key(std::string key) {
  return {[key](const Widget& w) { return w.key == key; }, "key \"" + key + "\""};
}

Finder Finder::type(std::string typeName) {
  return {[typeName](const Widget& w) { return w.typeName() == typeName; }, "type " + typeName};
}

WidgetTester::WidgetTester(Size window, TesterPixels pixels) : format_(pixels) {
  // The dummy driver needs no display; the clipboard then lives inside SDL.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    // Set only when video is not yet running and the environment names no driver, so a caller's
    // own choice wins.
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  // SDL counts subsystem initialisations, so the destructor quits only if this one succeeded.
  videoInitialised_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!videoInitialised_)
    std::fprintf(stderr, "WidgetTester: no video system: %s\n", SDL_GetError());
  loop_ = std::make_unique<EventLoop>(clock_);
  host_ = std::make_unique<Host>(*loop_);
  recreateSurface(int(window.width), int(window.height));
}

// The Host goes first because it uses both the renderer and the loop, and the renderer goes before
// the surface it draws into.
WidgetTester::~WidgetTester() {
  host_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  loop_.reset();
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WidgetTester::recreateSurface(int width, int height) {
  // Detaches the Host first, so it never holds a renderer that has been destroyed.
  host_->setRenderer(nullptr);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  // Both formats use 32 bits per pixel, which the pixel readers rely on; they differ in whether
  // the top byte holds alpha.
  surface_ = SDL_CreateRGBSurfaceWithFormat(
      0, width, height, 32,
      format_ == TesterPixels::window ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888);
  assert(surface_ && "WidgetTester: cannot create the drawing surface");
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  assert(renderer_ && "WidgetTester: cannot create the software renderer");
  host_->setRenderer(renderer_);
  host_->setWindowSize({float(width), float(height)});
}

void WidgetTester::setWindowSize(float width, float height) {
  recreateSurface(int(width), int(height));
  host_->frame();
}

void WidgetTester::setUiScale(UiScale scale) {
  host_->setUiScale(scale);
  host_->frame();
}

// Tasks run before the frame so that the state they change is already in it.
void WidgetTester::settleInput() {
  loop_->drainMicrotasks();
  host_->frame();
}

void WidgetTester::paint() {
  // Requests a paint even if nothing changed; the frame then brings the layout up to date before
  // drawing.
  host_->markNeedsPaint();
  host_->frame();
  host_->paint();
  // Flushes queued drawing commands, so the surface can be read afterwards.
  SDL_RenderPresent(renderer_);
}

void WidgetTester::setRoot(std::unique_ptr<Screen> screen) {
  host_->setRoot(std::move(screen));
  loop_->drainMicrotasks();
  host_->frame();
}

void WidgetTester::pump(Duration by) {
  // While something animates, step the clock a frame at a time so that tickers see every frame.
  Duration left = by;
  while (left > Duration{0}) {
    // During an animation, pump(40ms) steps 16, 16 and 8 ms; when idle it takes all the remaining
    // time at once. The choice is made again at each step.
    const Duration step = host_->animating() ? std::min<Duration>(left, 16ms) : left;
    loop_->pump(clock_, step);
    left -= step;
    host_->frame();
  }
  // Reached for a zero duration too, so pump() with no argument still runs one frame.
  loop_->drainMicrotasks();
  host_->frame();
}

void WidgetTester::pumpAndSettle(Duration limit) {
  Duration spent{0};
  // Pumps at least once and checks the limit after each frame, so a limit of 40 ms allows three
  // frames (48 ms). Reaching the limit is not reported.
  do {
    pump(16ms);
    spent += 16ms;
  } while ((host_->animating() || host_->needsFrame()) && spent < limit);
}

std::vector<const Widget*> findAll(Host& host, const Finder& finder) {
  host.ensureLaidOut();
  std::vector<const Widget*> out;
  // Lists a parent before its children; the function captures itself by reference in order to
  // recurse.
  std::function<void(const Widget&)> walk = [&](const Widget& w) {
    if (finder.matches(w)) out.push_back(&w);
    w.forEachChild(walk);
  };
  for (const Widget* layer : host.layers()) walk(*layer);
  return out;
}

std::vector<const Widget*> WidgetTester::findAll(const Finder& finder) const {
  // The qualifier is needed because the member findAll hides the free function of the same name.
  return ui::findAll(*host_, finder);
}

const Widget& WidgetTester::widget(const Finder& finder) const {
  auto all = findAll(finder);
  if (all.size() == 1) return *all.front();
  std::ostringstream message;
  message << "WidgetTester: expected exactly one widget with " << finder.description << ", found "
          << all.size() << "; texts on screen:";
  // The filter keeps only widgets with non-null text, which is why the loop below can dereference
  // it.
  const auto texts =
      ui::findAll(*host_, {[](const Widget& w) { return w.textContent() != nullptr; }});
  if (texts.empty()) message << " none";
  for (const Widget* w : texts) message << " \"" << *w->textContent() << "\"";
  throw TesterError(message.str());
}

Rect WidgetTester::rectOf(const Finder& finder) const {
  return widget(finder).rect();
}

const Widget* WidgetTester::focused() const {
  return host_->focusedControl();
}

// Joins texts in tree order, so a focused control showing "Save" and then "Now" gives "Save Now".
std::string WidgetTester::focusedLabel() const {
  std::string label;
  std::function<void(const Widget&)> walk = [&](const Widget& w) {
    if (const std::string* t = w.textContent()) label += (label.empty() ? "" : " ") + *t;
    w.forEachChild(walk);
  };
  if (const Widget* w = focused()) walk(*w);
  return label;
}

void WidgetTester::tap(const Finder& finder) {
  const Point c = rectOf(finder).center();
  // Layout rectangles are logical but the Host takes window pixels: at a factor of 2, centre (50,
  // 20) is tapped at (100, 40).
  const float f = host_->uiScaleFactor();
  tap(Point{c.x * f, c.y * f});
}

void WidgetTester::tap(Point at) {
  host_->pointerDown(at);
  // Runs queued tasks between press and release but no explicit frame, unlike press() followed by
  // up().
  loop_->drainMicrotasks();
  host_->pointerUp(at);
  settleInput();
}

TestGesture WidgetTester::press(Point at) {
  host_->pointerDown(at);
  settleInput();
  return TestGesture(*this, at);
}

void WidgetTester::drag(Point from, Point to, int steps) {
  TestGesture gesture = press(from);
  gesture.moveTo(to, steps);
  gesture.up();
}

// The moved-from gesture loses its tester, so its destructor does not release the pointer a second
// time.
TestGesture::TestGesture(TestGesture&& other) noexcept
    : tester_(std::exchange(other.tester_, nullptr)), at_(other.at_) {}

TestGesture::~TestGesture() {
  if (tester_) up();
}

void TestGesture::moveTo(Point to, int steps) {
  assert(tester_ && "TestGesture::moveTo after up()");
  assert(steps >= 1 && "TestGesture::moveTo: at least one step");
  const Point from = at_;
  for (int i = 1; i <= steps; ++i) {
    // Each point is computed from the start, so rounding does not build up and the last lands on
    // `to`: from 0 to 100 in 4 steps gives 25, 50, 75, 100.
    const float t = float(i) / float(steps);
    at_ = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    tester_->host_->pointerMove(at_);
    tester_->settleInput();
  }
}

void TestGesture::up() {
  assert(tester_ && "TestGesture::up twice");
  // Cleared before the release so that the destructor will not release again.
  WidgetTester* tester = std::exchange(tester_, nullptr);
  tester->host_->pointerUp(at_);
  tester->settleInput();
}

void WidgetTester::wheel(Point at, float dy) {
  host_->wheel(at, dy);
  settleInput();
}

void WidgetTester::enterText(const Finder& field, std::string_view text) {
  tap(field);
  // Select everything and type over it, as a user replacing the text would.
  sendKey(SDLK_END);
  // The field is looked up again each time because a key press can rebuild the tree. The finder
  // must therefore keep matching as the text shrinks, so use a key or type rather than the text.
  // The cap ends the loop if the field never becomes empty.
  for (int guard = 0; guard < 100000 && !widget(field).textContent()->empty(); ++guard)
    sendKey(SDLK_BACKSPACE);
  sendText(text);
}

void WidgetTester::sendText(std::string_view utf8) {
  host_->textInput(utf8);
  settleInput();
}

void WidgetTester::sendKey(SDL_Keycode key, Uint16 mods) {
  host_->keyDown(key, mods);
  host_->keyUp(key, mods);
  settleInput();
}

// Sends no key-up, so the key stays down until releaseKey is called with it.
void WidgetTester::pressKey(SDL_Keycode key, Uint16 mods) {
  host_->keyDown(key, mods);
  settleInput();
}

void WidgetTester::releaseKey(SDL_Keycode key, Uint16 mods) {
  host_->keyUp(key, mods);
  settleInput();
}

void WidgetTester::setAppFocus(AppFocus focus) {
  host_->setAppFocus(focus);
  settleInput();
}

bool WidgetTester::renderToPng(const std::filesystem::path& path) {
  paint();
  std::string error;
  if (!savePngFile(surface_, path.string(), error)) {
    std::fprintf(stderr, "WidgetTester: cannot write %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

Color WidgetTester::pixelAt(int x, int y) {
  paint();
  assert(x >= 0 && y >= 0 && x < surface_->w && y < surface_->h && "pixelAt: outside the window");
  // Pitch is the row length in bytes and may include padding, so rows are stepped in bytes before
  // indexing 32-bit pixels.
  const auto* row =
      static_cast<const std::uint8_t*>(surface_->pixels) + std::ptrdiff_t(y) * surface_->pitch;
  return colorOf(reinterpret_cast<const std::uint32_t*>(row)[x]);
}

// Pixel (x, y) is at index y * width + x: in an 800-wide window, (3, 2) is element 1603.
std::vector<Color> WidgetTester::pixels() {
  paint();
  std::vector<Color> all;
  all.reserve(std::size_t(surface_->w) * std::size_t(surface_->h));
  for (int y = 0; y < surface_->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(surface_->pixels) + std::ptrdiff_t(y) * surface_->pitch);
    for (int x = 0; x < surface_->w; ++x) all.push_back(colorOf(row[x]));
  }
  return all;
}

Color WidgetTester::colorOf(std::uint32_t pixel) const {
  // A surface without an alpha channel leaves the top byte undefined.
  return Color::argb(format_ == TesterPixels::window ? pixel | 0xFF000000u : pixel);
}

}  // namespace qm::ui

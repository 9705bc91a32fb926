/*
 * Runs the toolkit's frame: it builds the widget trees, lays them out, places them and paints
 * them, and feeds input to the layer on top. Changes only raise the needsBuild or needsPaint flag;
 * frame, paint and most input calls settle a pending build before they go on, so input meets the
 * current tree. The root screen's tree is the bottom layer, the overlays lie above it, and an open
 * dialog takes the input from the root. Pointer positions arrive in window pixels and are turned
 * into logical ones before they reach the router.
 */
#include "platform/ui/host.h"

#include <SDL2/SDL_render.h>

#include <algorithm>
#include <cassert>

#include "platform/ui/build_owner.h"
#include "platform/ui/frame_cache.h"
#include "platform/ui/host_impl.h"
#include "platform/ui/layout.h"
#include "platform/ui/paint.h"
#include "platform/ui/resources.h"
#include "platform/ui/screen.h"
#include "platform/ui/text_layout.h"

namespace qm::ui {

namespace {
// Path seed of a drag picture's tree.
constexpr std::uint64_t kDragPictureSeed = 0xd5a9;
}  // namespace

Host::Impl::Impl(Host& h, EventLoop& l)
    : host(h),
      loop(l),
      keyboard(
          l, [&h] { h.markNeedsBuild(); }, [&h] { h.markNeedsPaint(); }),
      builder(h, keyboard),
      overlays(h, builder),
      router(keyboard,
             PointerRouter::Hooks{
                 .inputLayer = [this] { return inputLayerAfterBuild(); },
                 .makeFeedback =
                     [this](const DraggableOptions& source) { return dragPicture(source); },
                 .repaint = [this] { needsPaint = true; },
             }) {}

// The router asks for its layer through this hook, so a build requested by one callback is settled
// before the next hit test.
const Widget* Host::Impl::inputLayerAfterBuild() {
  ensureLaidOut();
  return inputLayer();
}

const Widget* Host::Impl::inputLayer() const {
  if (const Widget* top = overlays.topDialogLayer()) return top;
  return rootTree.get();
}

std::uint64_t Host::Impl::inputLayerId() const {
  return overlays.topDialogId();
}

// The picture is made outside the normal build, so it is attached and laid out here by hand. Loose
// constraints let it keep its own size up to the window's. A source whose feedback gives null
// drags without a picture.
WidgetPtr Host::Impl::dragPicture(const DraggableOptions& source) {
  WidgetPtr picture = source.feedback();
  if (!picture) return nullptr;
  builder.attachTree(*picture, {}, kDragPictureSeed, 0);
  LayoutScope scope(resources, theme);
  picture->layout(Constraints::loose(window));
  return picture;
}

// ---- Pass 1: build ----

void Host::Impl::build() {
  // Cleared before building, not after, so that a request raised during the build survives and
  // buildAndLayout can see it.
  needsBuild = false;
  builder.beginBuild();
  keyboard.beginBuild();
  rootTree = root ? builder.buildScreen(*root, hostScopes, 0, 0) : nullptr;
  overlays.build(theme);
  // Closes the bracket opened by beginBuild only once root and overlays are both built, with the
  // id of the layer that takes input now.
  keyboard.endBuild(inputLayerId());
}

// ---- Passes 2 and 3: layout and place ----

std::vector<Widget*> Host::Impl::layerList() const {
  // Bottom layer first: painting follows this order, and paintLayers takes the front entry as the
  // window's ground.
  std::vector<Widget*> out;
  if (rootTree) out.push_back(rootTree.get());
  overlays.collectLayers(out);
  return out;
}

void Host::Impl::layoutAll() {
  LayoutScope scope(resources, theme);
  const Constraints tight = Constraints::tight(window);
  for (Widget* layer : layerList()) {
    layer->layout(tight);
    layer->place({0, 0});
  }
  if (DragSession* drag = router.drag()) drag->layoutFeedback(window);
}

void Host::Impl::buildAndLayout() {
  build();
  // Repeated once at most: a build that asks for another each time would otherwise loop here for
  // ever. A request still standing after this waits for the next call that checks the flag.
  if (needsBuild) build();  // initState or a build asked for another one: settle it now
  layoutAll();
  needsPaint = true;
}

void Host::Impl::ensureLaidOut() {
  if (needsBuild) buildAndLayout();
}

// ---- Pass 4: paint ----

void Host::Impl::paintLayers() {
  // The window is cleared unless the bottom layer paints over all of it (the field's ground): at
  // 1920 × 1080 a clear writes 8 MB that nothing would show.
  const std::vector<Widget*> layers = layerList();
  if (layers.empty() || !layers.front()->coversOpaque({0, 0, window.width, window.height})) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, theme.surface.r, theme.surface.g, theme.surface.b, 255);
    SDL_RenderClear(renderer);
  }
  Canvas canvas(renderer, resources, theme, factor);
  canvas.pointer = router.pointer();
  canvas.pressedPath = router.pressedPath();
  canvas.cursorVisible = keyboard.cursorVisible();
  // Painted from the bottom up, so later layers cover earlier ones. The focus ring, the drag's
  // picture and the frame figure follow in that order and lie over every layer.
  for (Widget* layer : layers) layer->paint(canvas);
  paintFocusRing(canvas);
  if (DragSession* drag = router.drag()) drag->paintFeedback(canvas);
  frameFigure.paint(canvas, window);
}

void Host::Impl::paintFocusRing(Canvas& canvas) {
  const Widget* w = keyboard.traversal().focused(inputLayerId());
  // A focused text field shows its focus in its own outline.
  if (!w || keyboard.focusedFieldIn(inputLayerId())) return;
  // Two square outlines, pixel-art style: a dark one outside a bright one, so the ring reads on
  // light and dark art alike.
  const Rect r = w->rect();
  constexpr float kGap = 3, kWidth = 3;
  // A control at (100, 100) of 50 × 20 gets an inner box at (94, 94) of 62 × 32 and an outer one
  // at (92, 92) of 66 × 36.
  const Rect inner{r.x - kGap - kWidth, r.y - kGap - kWidth, r.width + 2 * (kGap + kWidth),
                   r.height + 2 * (kGap + kWidth)};
  const Rect outer{inner.x - 2, inner.y - 2, inner.width + 4, inner.height + 4};
  canvas.strokeRect(outer, 2, colors::black.withAlpha(0.7f));
  canvas.strokeRect(inner, kWidth, theme.focusRing);
}

// ---- Host ----

Host::Host(EventLoop& loop) : impl_(std::make_unique<Impl>(*this, loop)) {}

Host::~Host() {
  // Torn down by hand while impl_ is still whole, so a callback into the host during teardown
  // finds its members. The router lets go of the press first, then the dialogs go, and the root's
  // tree goes before the screen it was built from.
  impl_->router.reset();
  impl_->overlays.destroyAll();
  impl_->rootTree.reset();
  impl_->root.reset();
}

void Host::setRoot(std::unique_ptr<Screen> root) {
  // The tree goes before the screen that built it, since its widgets may hold callbacks into that
  // screen.
  impl_->rootTree.reset();
  impl_->root = std::move(root);
  impl_->needsBuild = true;
}

Screen* Host::root() const {
  return impl_->root.get();
}

void Host::provideErased(std::type_index type, void* object) {
  assert(object && "Host::provide: nothing to provide");
  // Added to the list, not swapped for an earlier object of the same type. The host does not own
  // the object, which must stay alive while screens can look it up.
  impl_->hostScopes.push_back({type, object});
  impl_->needsBuild = true;
}

void Host::setTheme(Theme theme) {
  impl_->theme = std::move(theme);
  impl_->needsBuild = true;
}
const Theme& Host::theme() const {
  return impl_->theme;
}
EventLoop& Host::loop() const {
  return impl_->loop;
}
Clock& Host::clock() const {
  return impl_->loop.clock();
}

void Host::Impl::applyScale() {
  float f = uiScale.factor;
  if (uiScale.fitReference) {
    // The smaller ratio wins, so the whole reference fits and the other axis gains room: 1920 ×
    // 1200 gives min(1.5, 1.67) = 1.5 and a logical window of 1280 × 800. A square window counts
    // as portrait.
    const bool landscape = pixels.width > pixels.height;
    const Size reference = landscape ? Size{1280, 720} : Size{720, 1280};
    f = std::min(pixels.width / reference.width, pixels.height / reference.height);
  }
  assert(f > 0 && "the UI scale must be positive");
  const Size logical{pixels.width / f, pixels.height / f};
  // Nothing changed, so the cached frames are kept and no build is asked for.
  if (f == factor && logical == window) return;
  factor = f;
  window = logical;
  resources.setUiScale(f);
  // Frames were cut for the old on-screen sizes: most will not be drawn at those again.
  resources.frames().clear();
  needsBuild = true;
}

// Takes the window's real pixels, whereas windowSize returns the logical size derived from them.
void Host::setWindowSize(Size pixels) {
  impl_->pixels = pixels;
  impl_->applyScale();
}
Size Host::windowSize() const {
  return impl_->window;
}

void Host::setUiScale(UiScale scale) {
  impl_->uiScale = scale;
  impl_->applyScale();
}
float Host::uiScaleFactor() const {
  return impl_->factor;
}

void Host::setRenderer(SDL_Renderer* renderer) {
  impl_->renderer = renderer;
  impl_->resources.setRenderer(renderer);
  impl_->needsPaint = true;
}

Resources& Host::resources() {
  return impl_->resources;
}

void Host::setAppFocus(AppFocus focus) {
  Impl& m = *impl_;
  if (focus == m.appFocus) return;
  m.appFocus = focus;
  // Keys let go while the window was away never come up: release them now, before screens hear
  // that the window went away (so a walk stops before the field pauses).
  if (focus == AppFocus::background) m.keyboard.releaseHeldKeys(m.inputLayerId());
  // Works on a copy of the list and checks each screen again before calling it, because one
  // screen's handler may unmount another.
  const std::vector<Screen*> screens = m.builder.mounted();
  for (Screen* s : screens) {
    if (m.builder.isMounted(*s)) s->appFocusChanged(focus);
  }
  m.needsPaint = true;
}

AppFocus Host::appFocus() const {
  return impl_->appFocus;
}

void Host::markNeedsBuild() {
  impl_->needsBuild = true;
}
void Host::markNeedsPaint() {
  impl_->needsPaint = true;
}
bool Host::needsFrame() const {
  // wasAnimating asks for one more frame after an animation ends, so that its final state is built
  // and shown.
  return impl_->needsBuild || impl_->needsPaint || animating() || impl_->wasAnimating;
}
bool Host::animating() const {
  return impl_->builder.anyAnimating();
}

void Host::frame() {
  Impl& m = *impl_;
  // Tickers run before the build so that it sees the values for this moment. Whether anything
  // animates is read after them, as a ticker may have just finished.
  m.builder.runTickers(m.loop.now());
  const bool anim = m.builder.anyAnimating();
  if (m.needsBuild || anim || m.wasAnimating) m.buildAndLayout();
  m.wasAnimating = anim;
}

bool Host::needsPaint() const {
  return impl_->needsPaint;
}

bool Host::paint() {
  Impl& m = *impl_;
  // Without a renderer the flag stays set, so the paint is still due once there is one.
  if (!m.needsPaint || !m.renderer) return false;
  m.ensureLaidOut();
  m.paintLayers();
  // Cleared last, because a build settled by ensureLaidOut sets the flag again.
  m.needsPaint = false;
  return true;
}

void Host::ensureLaidOut() {
  impl_->ensureLaidOut();
}

void Host::pointerDown(Point p) {
  // The mouse counts as the keyboard's device, so prompts leave the pad's names. This may ask for
  // a build, which is why the layout is settled after it and before the press is routed.
  setInputDevice(InputDevice::keyboard);
  impl_->ensureLaidOut();
  // Whoever points does not need the keyboard's focus shown.
  if (impl_->keyboard.traversal().focused(impl_->inputLayerId())) impl_->needsPaint = true;
  impl_->keyboard.traversal().hide();
  impl_->router.down(impl_->toLogical(p));
}

void Host::pointerMove(Point p) {
  impl_->router.move(impl_->toLogical(p));
}
void Host::pointerUp(Point p) {
  impl_->router.up(impl_->toLogical(p));
}
void Host::pointerLeft() {
  impl_->router.left();
}

void Host::wheel(Point p, float dy) {
  impl_->router.wheel(impl_->toLogical(p), dy);
}

void Host::keyDown(SDL_Keycode key, Uint16 mods) {
  // Pad buttons come through here too, but GamepadInput has already reported which kind of pad is
  // in hand; naming the keyboard here would undo that.
  if (!isPadButton(key)) setInputDevice(InputDevice::keyboard);
  impl_->ensureLaidOut();
  impl_->keyboard.keyDown(key, mods, impl_->inputLayerId(), impl_->window);
}

void Host::keyUp(SDL_Keycode key, Uint16 mods) {
  impl_->ensureLaidOut();
  impl_->keyboard.keyUp(key, mods, impl_->inputLayerId());
}

void Host::setInputDevice(InputDevice device) {
  // Prompts name the controls of the device in hand: the screens show them anew.
  if (inputMap().setDevice(device)) markNeedsBuild();
}

void Host::textInput(std::string_view utf8) {
  impl_->keyboard.textInput(utf8, impl_->inputLayerId());
}

void Host::setFrameFigureShown(bool shown) {
  if (shown == impl_->frameFigure.shown()) return;
  impl_->frameFigure.setShown(shown);
  impl_->needsPaint = true;
}

bool Host::frameFigureShown() const {
  return impl_->frameFigure.shown();
}

void Host::framePresented(Duration drawing, FrameRun run) {
  impl_->frameFigure.framePresented(impl_->loop.now(), drawing, run);
}

void Host::requestQuit() {
  impl_->quitRequested = true;
}

bool Host::quitRequested() const {
  return impl_->quitRequested;
}

void Host::requestFullscreen(bool on) {
  impl_->fullscreenRequest = on;
}

DialogHandle Host::showDialog(const BuildContext& opener, DialogBuilder builder,
                              Dismissible dismissible) {
  return impl_->overlays.open(opener, std::move(builder), dismissible);
}

DialogHandle Host::showDialog(const BuildContext& opener, std::unique_ptr<Screen> content,
                              Dismissible dismissible) {
  return impl_->overlays.open(opener, std::move(content), dismissible);
}

// When close answers false, the press under way is left alone.
void Host::closeDialog(std::uint64_t id) {
  // A press that began in the dialog must not land on what lies below it.
  if (impl_->overlays.close(id)) impl_->router.reset();
}

bool Host::isDialogOpen(std::uint64_t id) const {
  return impl_->overlays.isOpen(id);
}
std::size_t Host::openDialogCount() const {
  return impl_->overlays.openCount();
}
void Host::showSnackBar(const BuildContext& shownOn, std::string text) {
  impl_->overlays.showSnackBar(shownOn, std::move(text));
}
std::optional<std::string> Host::currentSnackBar() const {
  return impl_->overlays.snackBar();
}

// Listed from the bottom up, as painted. The pointers are borrowed from the current trees, so a
// later build may leave them dangling.
std::vector<const Widget*> Host::layers() const {
  std::vector<const Widget*> out;
  for (Widget* w : impl_->layerList()) out.push_back(w);
  // The picture of a drag is drawn over every layer.
  if (const DragSession* drag = impl_->router.drag(); drag && drag->feedback()) {
    out.push_back(drag->feedback());
  }
  return out;
}

const Widget* Host::inputLayer() const {
  return impl_->inputLayer();
}

const Widget* Host::focusedControl() const {
  return impl_->keyboard.traversal().focused(impl_->inputLayerId());
}

// Drops what still refers to the screen: the builder's record, the press under way and the dialogs
// it opened. The build requested last makes the trees anew without it.
void Host::screenGone(Screen& screen) {
  Impl& m = *impl_;
  m.builder.screenGone(screen);
  // Whatever the pointer was doing may call into the screen that went: drop it.
  m.router.reset();
  m.overlays.closeOpenedBy(screen);
  m.needsBuild = true;
}

}  // namespace qm::ui

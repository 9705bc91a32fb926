#include "platform/ui/host.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <set>

#include "platform/ui/animation.h"
#include "platform/ui/decoration.h"
#include "platform/ui/gesture_claim.h"
#include "platform/ui/layout.h"
#include "platform/ui/paint.h"
#include "platform/ui/resources.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/widgets_internal.h"

namespace qm::ui {

namespace {

using namespace std::chrono_literals;

constexpr float kTouchSlop = 6;               // pixels a press may wander and still be a tap
constexpr Duration kSnackBarTime = 4000ms;
constexpr Duration kCursorBlink = 530ms;
constexpr Duration kFrameInterval = 16667us;

std::uint64_t mixPath(std::uint64_t parent, std::size_t index, std::string_view type, const std::string& key) {
  // FNV-1a over the parent's number, the type and either the key or the index among siblings.
  std::uint64_t h = 1469598103934665603ull ^ parent;
  auto feed = [&h](const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  feed(type.data(), type.size());
  if (!key.empty()) {
    feed("#", 1);
    feed(key.data(), key.size());
  } else {
    feed(&index, sizeof index);
  }
  return h == 0 ? 1 : h;
}

// The dimmed layer under a dialog; it takes every tap that misses the dialog.
class ScrimWidget final : public Widget {
 public:
  explicit ScrimWidget(std::function<void()> onTap) : onTap_(std::move(onTap)) {}
  std::string_view typeName() const override { return "Scrim"; }
  HitTest hitBehavior() const override { return HitTest::opaque; }
  void paint(Canvas& canvas) const override { canvas.fillRect(rect(), canvas.theme().scrim); }
  void claimGestures(GestureClaim& claim) const override {
    if (!claim.tapClaimed) {
      claim.tapClaimed = true;
      claim.onTap = onTap_;
      claim.tapRect = rect();
      claim.tapPath = pathId();
    }
    claim.panClaimed = true;  // drags on the scrim go nowhere
  }

 protected:
  Size performLayout(const Constraints& c) override { return c.biggest(); }

 private:
  std::function<void()> onTap_;
};

bool containsSoftwareGlName(const char* name) {
  if (!name) return true;
  for (const char* marker : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"}) {
    if (std::strstr(name, marker)) return true;
  }
  return false;
}

// Asks OpenGL through a throwaway hidden window whether it runs on a real GPU.
bool openGlIsHardware() {
  SDL_Window* probe = SDL_CreateWindow("probe", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return false;
  bool hardware = false;
  if (SDL_GLContext gl = SDL_GL_CreateContext(probe)) {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    if (getString) hardware = !containsSoftwareGlName(reinterpret_cast<const char*>(getString(kGlRenderer)));
    SDL_GL_DeleteContext(gl);
  }
  SDL_DestroyWindow(probe);
  return hardware;
}

}  // namespace

struct Host::Impl {
  explicit Impl(Host& h, EventLoop& l) : host(h), loop(l) {}

  struct Dialog {
    std::uint64_t id = 0;
    Dismissible dismissible = Dismissible::byTapOutside;
    DialogBuilder builder;
    std::unique_ptr<Screen> screen;
    BuildContext context;
    Screen* opener = nullptr;
    bool closed = false;
    WidgetPtr tree;
  };

  struct Press {
    bool active = false;
    bool panning = false;
    Point down;
    Point lastPan;
    GestureClaim claim;
  };

  struct Drag {
    DraggableOptions source;
    Point grab;
    Point pointer;
    WidgetPtr feedback;
    bool hasTarget = false;
    std::uint64_t targetPath = 0;
    bool accepts = false;
    DragTargetOptions target;
  };

  Host& host;
  EventLoop& loop;
  Theme theme = darkBrownTheme();
  Size window{800, 600};
  SDL_Renderer* renderer = nullptr;
  Resources resources;
  std::vector<ScopeEntry> hostScopes;

  std::unique_ptr<Screen> root;
  WidgetPtr rootTree;
  std::vector<std::unique_ptr<Dialog>> dialogs;
  std::uint64_t nextDialogId = 1;

  std::deque<std::string> snackQueue;
  std::optional<std::string> snack;
  Timer snackTimer;
  WidgetPtr snackTree;

  std::set<Screen*> mounted;
  std::set<Screen*> builtThisFrame;
  bool needsBuild = true;
  bool needsPaint = true;
  bool wasAnimating = false;
  bool focusSeen = false;

  Press press;
  std::optional<Drag> drag;
  std::weak_ptr<TextEditingController::State> focused;
  Timer blink;
  Duration blinkOrigin{0};
  std::optional<Point> pointer;
  std::uint64_t hoverPath = 0;
  std::map<std::uint64_t, float> scrollMemory;

  bool quitRequested = false;
  SDL_Window* window_ = nullptr;
  std::function<void(AppFocus)> onFocusChange;
  std::optional<SDL_FingerID> finger;

  // ---- Pass 1: build ----

  void mount(Screen& s, const std::vector<ScopeEntry>& scopes, std::uint64_t dialogId) {
    assert(builtThisFrame.insert(&s).second && "a screen is shown twice in the same frame");
    if (!s.host_) {
      s.host_ = &host;
      mounted.insert(&s);
    }
    assert(s.host_ == &host && "a screen is shown by two hosts");
    s.context_.host_ = &host;
    s.context_.screen_ = &s;
    s.context_.dialogId_ = dialogId;
    s.context_.scopes_ = scopes;
    if (!s.initialised_) {
      s.initialised_ = true;
      s.initState();
    }
  }

  WidgetPtr buildScreen(Screen& s, std::vector<ScopeEntry>& scopes, std::uint64_t path, std::uint64_t dialogId) {
    mount(s, scopes, dialogId);
    WidgetPtr tree = s.build(s.context_);
    if (tree) expand(*tree, scopes, path, 0, dialogId);
    return tree;
  }

  void expand(Widget& w, std::vector<ScopeEntry>& scopes, std::uint64_t parentPath, std::size_t index,
              std::uint64_t dialogId) {
    w.pathId_ = mixPath(parentPath, index, w.typeName(), w.key);
    if (auto* p = dynamic_cast<ProviderWidget*>(&w)) {
      scopes.push_back({p->type(), p->object()});
      if (p->child()) expand(*p->child(), scopes, w.pathId_, 0, dialogId);
      scopes.pop_back();
      return;
    }
    if (auto* slot = dynamic_cast<ScreenSlotWidget*>(&w)) {
      slot->setChild(buildScreen(slot->screen(), scopes, w.pathId_, dialogId));
      return;
    }
    if (auto* sv = dynamic_cast<ScrollViewWidget*>(&w)) sv->bind(host, scrollMemory[w.pathId_]);
    if (auto* tf = dynamic_cast<TextFieldWidget*>(&w)) {
      const auto& state = tf->state();
      state->host = &host;
      state->onSubmitted = tf->options().onSubmitted;
      if (state->focusRequested) {
        state->focusRequested = false;
        focus(state);
      }
      if (state->focused) focusSeen = true;
    }
    std::size_t i = 0;
    w.visitChildren([&](Widget& c) { expand(c, scopes, w.pathId_, i++, dialogId); });
  }

  WidgetPtr dialogLayer(Dialog& d) {
    const std::uint64_t id = d.id;
    Host* h = &host;
    auto onScrimTap = d.dismissible == Dismissible::byTapOutside ? std::function<void()>([h, id] { h->closeDialog(id); })
                                                                  : std::function<void()>();
    WidgetPtr content = d.screen ? screenSlot(*d.screen) : d.builder(d.context);
    Children layer;
    layer.add(std::make_unique<ScrimWidget>(std::move(onScrimTap)));
    if (content) layer.add(center(padding(EdgeInsets::all(24), std::move(content))));
    WidgetPtr tree = stack(std::move(layer), {.fit = StackFit::expand});
    std::vector<ScopeEntry> scopes = d.context.scopes_;
    expand(*tree, scopes, id * 7919, 0, id);
    return tree;
  }

  WidgetPtr snackLayer(const std::string& message) {
    WidgetPtr tree = ignorePointer(align(
        Alignment::bottomCenter(),
        sizedBox({.width = kInfinity},
                 container({.padding = EdgeInsets::symmetric(16, 14), .decoration = {.color = theme.snackBarBackground}},
                           text(message, {.color = theme.snackBarText})))));
    std::vector<ScopeEntry> scopes;
    expand(*tree, scopes, 0x5ac4ba7, 0, 0);
    return tree;
  }

  void sweepClosedDialogs() {
    while (true) {
      std::vector<std::unique_ptr<Dialog>> gone;
      for (auto& d : dialogs) {
        if (d->closed) gone.push_back(std::move(d));
      }
      std::erase(dialogs, nullptr);
      if (gone.empty()) return;
      // Destroying a dialog's screen may close further dialogs it opened: loop until none.
      while (!gone.empty()) gone.pop_back();
    }
  }

  void build() {
    sweepClosedDialogs();
    needsBuild = false;
    builtThisFrame.clear();
    focusSeen = false;
    std::vector<ScopeEntry> scopes = hostScopes;
    rootTree = root ? buildScreen(*root, scopes, 0, 0) : nullptr;
    for (std::size_t i = 0; i < dialogs.size(); ++i) {
      if (!dialogs[i]->closed) dialogs[i]->tree = dialogLayer(*dialogs[i]);
    }
    snackTree = snack ? snackLayer(*snack) : nullptr;
    // A focused field that is no longer shown gives up the keyboard.
    if (auto f = focused.lock(); f && f->focused && !focusSeen) unfocus();
  }

  // ---- Passes 2 and 3: layout and place ----

  void layoutAll() {
    LayoutScope scope(resources, theme);
    const Constraints tight = Constraints::tight(window);
    for (Widget* layer : layerList()) {
      layer->layout(tight);
      layer->place({0, 0});
    }
    if (drag && drag->feedback) {
      drag->feedback->layout(Constraints::loose(window));
      drag->feedback->place(drag->pointer - drag->grab);
    }
  }

  std::vector<Widget*> layerList() const {
    std::vector<Widget*> out;
    if (rootTree) out.push_back(rootTree.get());
    for (auto& d : dialogs) {
      if (!d->closed && d->tree) out.push_back(d->tree.get());
    }
    if (snackTree) out.push_back(snackTree.get());
    return out;
  }

  const Widget* inputLayer() const {
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
      if (!(*it)->closed && (*it)->tree) return (*it)->tree.get();
    }
    return rootTree.get();
  }

  // ---- Pass 4: paint ----

  bool cursorVisible() const {
    const auto phase = (loop.now() - blinkOrigin) / kCursorBlink;
    return phase % 2 == 0;
  }

  void paint() {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, theme.surface.r, theme.surface.g, theme.surface.b, 255);
    SDL_RenderClear(renderer);
    Canvas canvas(renderer, resources, theme);
    canvas.pointer = pointer;
    canvas.pressedPath = press.active && !press.panning ? press.claim.tapPath : 0;
    canvas.cursorVisible = cursorVisible();
    for (Widget* layer : layerList()) layer->paint(canvas);
    if (drag && drag->feedback) {
      drag->feedback->place(drag->pointer - drag->grab);
      drag->feedback->paint(canvas);
    }
  }

  // ---- Frames ----

  bool anyAnimating() const {
    for (Screen* s : mounted) {
      for (TickSource* t : s->tickSources_) {
        if (t->wantsFrames()) return true;
      }
    }
    return false;
  }

  void runTickers() {
    const Duration now = loop.now();
    const std::vector<Screen*> screens(mounted.begin(), mounted.end());
    for (Screen* s : screens) {
      if (!mounted.count(s)) continue;  // gone during an earlier tick
      const std::vector<TickSource*> sources = s->tickSources_;
      for (TickSource* t : sources) {
        if (!mounted.count(s)) break;
        if (std::find(s->tickSources_.begin(), s->tickSources_.end(), t) == s->tickSources_.end()) continue;
        t->onFrame(now);
      }
    }
  }

  void buildAndLayout() {
    build();
    if (needsBuild) build();  // initState or a build asked for another one: settle it now
    layoutAll();
    needsPaint = true;
  }

  void ensureLaidOut() {
    if (needsBuild) buildAndLayout();
  }

  // ---- Focus ----

  void focus(const std::shared_ptr<TextEditingController::State>& state) {
    auto current = focused.lock();
    if (current && current != state) current->focused = false;
    state->focused = true;
    focused = state;
    blinkOrigin = loop.now();
    Host* h = &host;
    blink = loop.startPeriodic(kCursorBlink, [h] { h->markNeedsPaint(); });
    if (window_) SDL_StartTextInput();
    needsBuild = true;
  }

  void unfocus() {
    if (auto current = focused.lock()) current->focused = false;
    if (!focused.expired() && window_) SDL_StopTextInput();
    focused.reset();
    blink.cancel();
    needsBuild = true;
  }

  std::shared_ptr<TextEditingController::State> focusedState() const {
    auto s = focused.lock();
    return s && s->focused ? s : nullptr;
  }

  // Calls the `which` handler (onKeyDown or onKeyUp) of every keyboard listener in the layer that
  // takes input. The handlers are collected first: one of them may rebuild the tree.
  void dispatchKey(std::function<void(SDL_Keycode, Uint16)> KeyOptions::*which, SDL_Keycode key,
                   Uint16 mods) {
    ensureLaidOut();
    std::vector<std::function<void(SDL_Keycode, Uint16)>> handlers;
    if (const Widget* layer = inputLayer()) {
      std::function<void(const Widget&)> walk = [&](const Widget& w) {
        if (auto* k = dynamic_cast<const KeyboardListenerWidget*>(&w); k && k->options().*which) {
          handlers.push_back(k->options().*which);
        }
        w.forEachChild(walk);
      };
      walk(*layer);
    }
    for (auto& h : handlers) h(key, mods);
  }

  // ---- Pointer ----

  GestureClaim claimAt(Point p) const {
    GestureClaim claim;
    const Widget* layer = inputLayer();
    if (!layer) return claim;
    std::vector<const Widget*> path;
    layer->hitTest(p, path);
    for (const Widget* w : path) w->claimGestures(claim);
    return claim;
  }

  const DragTargetWidget* dragTargetAt(Point p) const {
    const Widget* layer = inputLayer();
    if (!layer) return nullptr;
    std::vector<const Widget*> path;
    layer->hitTest(p, path);
    for (const Widget* w : path) {
      if (auto* t = dynamic_cast<const DragTargetWidget*>(w)) return t;
    }
    return nullptr;
  }

  void startPan() {
    press.panning = true;
    GestureClaim& c = press.claim;
    if (c.isDragSource) {
      Drag d;
      d.source = c.dragSource;
      d.grab = press.down - c.dragSourceRect.origin();
      d.pointer = press.down;
      if (d.source.feedback) {
        d.feedback = d.source.feedback();
        if (d.feedback) {
          std::vector<ScopeEntry> scopes;
          expand(*d.feedback, scopes, 0xd5a9, 0, 0);
          LayoutScope scope(resources, theme);
          d.feedback->layout(Constraints::loose(window));
        }
      }
      drag = std::move(d);
      if (drag->source.onDragStarted) drag->source.onDragStarted();
      return;
    }
    if (c.onPanStart) c.onPanStart(press.down);
  }

  void updateDrag(Point p) {
    ensureLaidOut();
    if (!drag) return;
    drag->pointer = p;
    const DragTargetWidget* target = dragTargetAt(p);
    const int payload = drag->source.payload;
    const std::uint64_t path = target ? target->pathId() : 0;
    if (!drag->hasTarget || drag->targetPath != path) {
      if (drag->hasTarget) {
        auto onLeave = drag->target.onLeave;
        drag->hasTarget = false;
        if (onLeave) onLeave(payload);
        if (!drag) return;
      }
      if (target) {
        drag->hasTarget = true;
        drag->targetPath = path;
        drag->target = target->options();
        drag->accepts = drag->target.onWillAccept ? drag->target.onWillAccept(payload) : true;
      }
    }
    if (drag && drag->hasTarget && drag->accepts && drag->target.onMove && target) {
      drag->target.onMove(DragDetails{payload, p, p - drag->grab}, target->rect());
    }
    needsPaint = true;
  }

  void endDrag(Point p) {
    Drag d = std::move(*drag);
    drag.reset();
    const bool accepted = d.hasTarget && d.accepts;
    if (accepted && d.target.onAccept) d.target.onAccept(DragDetails{d.source.payload, p, p - d.grab});
    if (d.source.onDragEnd) d.source.onDragEnd(accepted);
    needsPaint = true;
  }

  // ---- Dialogs ----

  // Stacks `d`, whose builder or screen is already set, above everything open so far: it gets the
  // next id and sees what the opener sees.
  DialogHandle openDialog(const BuildContext& opener, std::unique_ptr<Dialog> d, Dismissible dismissible) {
    d->id = nextDialogId++;
    d->dismissible = dismissible;
    d->opener = opener.screen_;
    d->context.host_ = &host;
    d->context.screen_ = opener.screen_;
    d->context.dialogId_ = d->id;
    d->context.scopes_ = opener.scopes_;
    const std::uint64_t id = d->id;
    dialogs.push_back(std::move(d));
    needsBuild = true;
    return DialogHandle(&host, id);
  }
};

// ---- Host ----

Host::Host(EventLoop& loop) : impl_(std::make_unique<Impl>(*this, loop)) {}

Host::~Host() {
  impl_->drag.reset();
  impl_->press = {};
  impl_->snackTimer.cancel();
  impl_->blink.cancel();
  // Dialogs first (top down), then the root; their destructors still reach this Host.
  while (!impl_->dialogs.empty()) {
    auto top = std::move(impl_->dialogs.back());
    impl_->dialogs.pop_back();
    top.reset();
  }
  impl_->snackTree.reset();
  impl_->rootTree.reset();
  impl_->root.reset();
}

void Host::setRoot(std::unique_ptr<Screen> root) {
  impl_->rootTree.reset();
  impl_->root = std::move(root);
  impl_->needsBuild = true;
}

Screen* Host::root() const { return impl_->root.get(); }

void Host::provideErased(std::type_index type, void* object) {
  assert(object && "Host::provide: nothing to provide");
  impl_->hostScopes.push_back({type, object});
  impl_->needsBuild = true;
}

void Host::setTheme(Theme theme) {
  impl_->theme = std::move(theme);
  impl_->needsBuild = true;
}
const Theme& Host::theme() const { return impl_->theme; }
EventLoop& Host::loop() const { return impl_->loop; }
Clock& Host::clock() const { return impl_->loop.clock(); }

void Host::setWindowSize(Size size) {
  if (size == impl_->window) return;
  impl_->window = size;
  impl_->needsBuild = true;
}
Size Host::windowSize() const { return impl_->window; }

void Host::setRenderer(SDL_Renderer* renderer) {
  impl_->renderer = renderer;
  impl_->resources.setRenderer(renderer);
  impl_->needsPaint = true;
}

Resources& Host::resources() { return impl_->resources; }

void Host::markNeedsBuild() { impl_->needsBuild = true; }
void Host::markNeedsPaint() { impl_->needsPaint = true; }
bool Host::needsFrame() const { return impl_->needsBuild || impl_->needsPaint || animating() || impl_->wasAnimating; }
bool Host::animating() const { return impl_->anyAnimating(); }

bool Host::frame() {
  impl_->runTickers();
  const bool anim = impl_->anyAnimating();
  if (impl_->needsBuild || anim || impl_->wasAnimating) impl_->buildAndLayout();
  impl_->wasAnimating = anim;
  if (!impl_->needsPaint || !impl_->renderer) return false;
  impl_->paint();
  impl_->needsPaint = false;
  return true;
}

void Host::ensureLaidOut() { impl_->ensureLaidOut(); }

void Host::pointerDown(Point p) {
  Impl& m = *impl_;
  m.ensureLaidOut();
  m.pointer = p;
  if (m.press.active) return;  // one pointer at a time
  m.press = {};
  m.press.active = true;
  m.press.down = m.press.lastPan = p;
  m.press.claim = m.claimAt(p);
  if (m.press.claim.focusClaimed) {
    if (auto state = m.press.claim.focus.lock()) {
      if (m.press.claim.placeCursor) m.press.claim.placeCursor(p);
      m.focus(state);
    }
  } else if (m.focusedState()) {
    m.unfocus();
  }
  m.needsPaint = true;
}

void Host::pointerMove(Point p) {
  Impl& m = *impl_;
  m.pointer = p;
  if (!m.press.active) {
    // Hover looks: repaint when the button under the pointer changes.
    m.ensureLaidOut();
    const std::uint64_t hover = m.claimAt(p).tapPath;
    if (hover != m.hoverPath) {
      m.hoverPath = hover;
      m.needsPaint = true;
    }
    return;
  }
  if (!m.press.panning) {
    const Point d = p - m.press.down;
    if (std::hypot(d.x, d.y) < kTouchSlop || !m.press.claim.panClaimed) return;
    m.startPan();
    m.needsPaint = true;
  }
  if (m.drag) {
    m.updateDrag(p);
  } else if (m.press.active && m.press.claim.onPanUpdate) {
    const PanUpdate update{p, p - m.press.lastPan};
    m.press.lastPan = p;
    auto fn = m.press.claim.onPanUpdate;  // the handler may end this press
    fn(update);
  }
}

void Host::pointerUp(Point p) {
  Impl& m = *impl_;
  m.pointer = p;
  if (!m.press.active) return;
  Impl::Press done = std::move(m.press);
  m.press = {};
  m.needsPaint = true;
  if (done.panning) {
    if (m.drag) m.endDrag(p);
    else if (done.claim.onPanEnd) done.claim.onPanEnd();
    return;
  }
  if (!done.claim.onTap) return;
  // Still a tap when released near where it started or over the same target (which may have
  // been rebuilt or be drawn scaled meanwhile).
  const Point moved = p - done.down;
  bool overTarget = std::hypot(moved.x, moved.y) < kTouchSlop;
  if (!overTarget) {
    m.ensureLaidOut();
    overTarget = done.claim.tapPath != 0 && m.claimAt(p).tapPath == done.claim.tapPath;
  }
  if (overTarget) done.claim.onTap();
}

void Host::wheel(Point p, float dy) {
  Impl& m = *impl_;
  m.ensureLaidOut();
  GestureClaim claim = m.claimAt(p);
  if (claim.onWheel) claim.onWheel(dy);
}

void Host::keyDown(SDL_Keycode key, Uint16 mods) {
  Impl& m = *impl_;
  if (auto state = m.focusedState()) {
    // A focused field takes every key while it has the keyboard.
    auto& s = *state;
    m.blinkOrigin = m.loop.now();
    m.needsPaint = true;
    const bool ctrl = (mods & KMOD_CTRL) != 0;
    switch (key) {
      case SDLK_BACKSPACE: edit::backspace(s); break;
      case SDLK_DELETE: edit::deleteForward(s); break;
      case SDLK_LEFT: edit::moveLeft(s); break;
      case SDLK_RIGHT: edit::moveRight(s); break;
      case SDLK_HOME: edit::moveHome(s); break;
      case SDLK_END: edit::moveEnd(s); break;
      case SDLK_ESCAPE: m.unfocus(); break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        if (s.onSubmitted) {
          auto fn = s.onSubmitted;
          fn(s.text);
        }
        break;
      case SDLK_v:
        if (ctrl) {
          if (char* clip = SDL_GetClipboardText()) {
            edit::insert(s, clip);
            SDL_free(clip);
          }
        }
        break;
      default: break;
    }
    return;
  }
  m.dispatchKey(&KeyOptions::onKeyDown, key, mods);
}

void Host::keyUp(SDL_Keycode key, Uint16 mods) {
  Impl& m = *impl_;
  if (m.focusedState()) return;
  m.dispatchKey(&KeyOptions::onKeyUp, key, mods);
}

void Host::textInput(std::string_view utf8) {
  Impl& m = *impl_;
  if (auto state = m.focusedState()) {
    edit::insert(*state, utf8);
    m.blinkOrigin = m.loop.now();
  }
}

bool Host::handleEvent(const SDL_Event& e) {
  Impl& m = *impl_;
  auto fromFinger = [&m](float x, float y) { return Point{x * m.window.width, y * m.window.height}; };
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return false;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          int w = e.window.data1, h = e.window.data2;
          if (m.renderer) SDL_GetRendererOutputSize(m.renderer, &w, &h);
          setWindowSize({float(w), float(h)});
          break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          if (m.onFocusChange) m.onFocusChange(AppFocus::background);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          if (m.onFocusChange) m.onFocusChange(AppFocus::foreground);
          m.needsPaint = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED: m.needsPaint = true; break;
        case SDL_WINDOWEVENT_LEAVE:
          m.pointer.reset();
          m.needsPaint = true;
          break;
        default: break;
      }
      return true;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        pointerDown({float(e.button.x), float(e.button.y)});
      }
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        pointerUp({float(e.button.x), float(e.button.y)});
      }
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) pointerMove({float(e.motion.x), float(e.motion.y)});
      return true;
    case SDL_MOUSEWHEEL: {
      float dy = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      wheel(m.pointer.value_or(Point{float(x), float(y)}), -dy);
      return true;
    }
    case SDL_FINGERDOWN:
      if (!m.finger) {
        m.finger = e.tfinger.fingerId;
        pointerDown(fromFinger(e.tfinger.x, e.tfinger.y));
      }
      return true;
    case SDL_FINGERMOTION:
      if (m.finger == e.tfinger.fingerId) pointerMove(fromFinger(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERUP:
      if (m.finger == e.tfinger.fingerId) {
        m.finger.reset();
        pointerUp(fromFinger(e.tfinger.x, e.tfinger.y));
      }
      return true;
    case SDL_KEYDOWN: keyDown(e.key.keysym.sym, e.key.keysym.mod); return true;
    case SDL_KEYUP: keyUp(e.key.keysym.sym, e.key.keysym.mod); return true;
    case SDL_TEXTINPUT: textInput(e.text.text); return true;
    default: return true;
  }
}

int Host::runWindow(const WindowOptions& options) {
  Impl& m = *impl_;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "quillmont: cannot start the video system: %s\n", SDL_GetError());
    return 1;
  }
  bool useGpu = options.renderer == RendererChoice::accelerated;
  if (options.renderer == RendererChoice::automatic) useGpu = openGlIsHardware();
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (options.resize == WindowResize::resizable) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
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
  m.window_ = window;
  m.onFocusChange = options.onFocusChange;
  setRenderer(renderer);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  setWindowSize({float(w), float(h)});
  SDL_StopTextInput();  // until a field takes the keyboard
  if (m.focusedState()) SDL_StartTextInput();

  // Tasks posted from other threads wake the loop through an SDL event.
  const Uint32 wakeEvent = SDL_RegisterEvents(1);
  m.loop.setWakeup([wakeEvent] {
    SDL_Event e{};
    e.type = wakeEvent;
    SDL_PushEvent(&e);
  });
  if (options.onWindowReady) options.onWindowReady(window, renderer);

  m.quitRequested = false;
  Duration lastFrame = m.loop.now() - kFrameInterval;
  while (!m.quitRequested) {
    // Sleep until an event, the next timer or the next frame, whichever comes first.
    int timeoutMs = 1000;
    if (needsFrame()) {
      const Duration wait = vsync ? Duration{0} : lastFrame + kFrameInterval - m.loop.now();
      timeoutMs = int(std::max<std::int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(wait).count()));
    }
    if (auto next = m.loop.untilNextTimer()) {
      timeoutMs = std::min(timeoutMs, int(std::chrono::ceil<std::chrono::milliseconds>(*next).count()));
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, std::max(0, timeoutMs))) {
      do {
        if (!handleEvent(e)) m.quitRequested = true;
      } while (!m.quitRequested && SDL_PollEvent(&e));
    }
    if (m.quitRequested) break;
    m.loop.runDue();
    if (m.quitRequested) break;
    const Duration now = m.loop.now();
    if (needsFrame() && (vsync || now - lastFrame >= kFrameInterval)) {
      lastFrame = now;
      if (frame()) SDL_RenderPresent(renderer);
    }
  }

  m.loop.setWakeup(nullptr);
  m.window_ = nullptr;
  setRenderer(nullptr);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return 0;
}

void Host::requestQuit() { impl_->quitRequested = true; }

DialogHandle Host::showDialog(const BuildContext& opener, DialogBuilder builder, Dismissible dismissible) {
  assert(builder && "showDialog: no builder");
  auto d = std::make_unique<Impl::Dialog>();
  d->builder = std::move(builder);
  return impl_->openDialog(opener, std::move(d), dismissible);
}

DialogHandle Host::showDialog(const BuildContext& opener, std::unique_ptr<Screen> content, Dismissible dismissible) {
  assert(content && "showDialog: no screen");
  auto d = std::make_unique<Impl::Dialog>();
  d->screen = std::move(content);
  return impl_->openDialog(opener, std::move(d), dismissible);
}

void Host::closeDialog(std::uint64_t id) {
  for (auto& d : impl_->dialogs) {
    if (d->id == id && !d->closed) {
      // Destroyed at the next build: the caller may be running inside the dialog's own screen.
      d->closed = true;
      impl_->needsBuild = true;
      impl_->press = {};
    }
  }
}

bool Host::isDialogOpen(std::uint64_t id) const {
  for (auto& d : impl_->dialogs) {
    if (d->id == id) return !d->closed;
  }
  return false;
}

std::size_t Host::openDialogCount() const {
  std::size_t n = 0;
  for (auto& d : impl_->dialogs) n += !d->closed;
  return n;
}

void Host::showSnackBar(std::string text) {
  Impl& m = *impl_;
  if (m.snack) {
    m.snackQueue.push_back(std::move(text));
    return;
  }
  m.snack = std::move(text);
  m.needsBuild = true;
  m.snackTimer = m.loop.startTimer(kSnackBarTime, [this] {
    Impl& im = *impl_;
    im.snack.reset();
    im.needsBuild = true;
    if (!im.snackQueue.empty()) {
      std::string next = std::move(im.snackQueue.front());
      im.snackQueue.pop_front();
      showSnackBar(std::move(next));
    }
  });
}

std::optional<std::string> Host::currentSnackBar() const { return impl_->snack; }

std::vector<const Widget*> Host::layers() const {
  std::vector<const Widget*> out;
  for (Widget* w : impl_->layerList()) out.push_back(w);
  return out;
}

const Widget* Host::inputLayer() const { return impl_->inputLayer(); }

void Host::screenGone(Screen& screen) {
  Impl& m = *impl_;
  m.mounted.erase(&screen);
  // Whatever the pointer was doing may call into the screen that went: drop it.
  m.press = {};
  m.drag.reset();
  for (auto& d : m.dialogs) {
    if (d->opener == &screen) d->closed = true;
  }
  m.needsBuild = true;
}

void Host::mount(Screen& screen, const BuildContext& parent, std::uint64_t dialogId) {
  impl_->mount(screen, parent.scopes_, dialogId);
}

}  // namespace qm::ui

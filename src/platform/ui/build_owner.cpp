/*
 * Turns screens into attached widget trees and drives the tickers of mounted screens. BuildOwner
 * mounts a screen, calls its build and walks the result with a BuildScope, which numbers a widget
 * and then calls its attach. A widget that shows another screen comes back through
 * BuildScope::buildScreen, so the two recurse down the tree, handing on the published scopes and
 * the layer. beginBuild must come before each pass, because it empties the list that mount checks
 * for repeats.
 */
#include "platform/ui/build_owner.h"

#include <algorithm>
#include <cassert>

#include "platform/ui/animation.h"
#include "platform/ui/build_scope.h"
#include "platform/ui/host.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/ui/screen.h"

namespace qm::ui {

namespace {

std::uint64_t mixPath(std::uint64_t parent, std::size_t index, std::string_view type,
                      const std::string& key) {
  // FNV-1a over the parent's number, the type and either the key or the index among siblings.
  std::uint64_t h = 1469598103934665603ull ^ parent;
  auto feed = [&h](const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  feed(type.data(), type.size());
  // With a key the index is left out, so a widget keeps its number when its siblings change order.
  // Siblings of the same type and key get the same number, and so share one memory slot.
  if (!key.empty()) {
    feed("#", 1);
    feed(key.data(), key.size());
  } else {
    feed(&index, sizeof index);
  }
  // No path number made here is 0: a hash of 0 becomes 1.
  return h == 0 ? 1 : h;
}

}  // namespace

// ---- BuildScope ----

BuildScope::BuildScope(BuildOwner& owner, std::vector<ScopeEntry> scopes, std::uint64_t layer)
    : owner_(owner), scopes_(std::move(scopes)), layer_(layer) {}

void BuildScope::attachTree(Widget& root, std::uint64_t seed) {
  attach(root, seed, 0);
}

void BuildScope::attach(Widget& w, std::uint64_t parentPath, std::size_t index) {
  // The number must be set before attach runs, since memory() and the numbering of the children
  // read it.
  w.pathId_ = mixPath(parentPath, index, w.typeName(), w.key);
  w.attach(*this);
}

void BuildScope::attachChildren(Widget& w) {
  std::size_t i = 0;
  // Unkeyed children count from 0 in visiting order, so inserting one in front renumbers those
  // behind it and everything below them.
  w.visitChildren([&](Widget& child) { attach(child, w.pathId(), i++); });
}

Host& BuildScope::host() const {
  return owner_.host();
}

std::function<void()> BuildScope::rebuildCallback() const {
  // Captures the host and not the scope, which is gone once the walk ends while the callback may
  // live on.
  Host* host = &owner_.host();
  return [host] { host->markNeedsBuild(); };
}

void BuildScope::attachChildrenProviding(Widget& w, std::type_index type, void* object) {
  // The entry is on the stack only while the children attach. Screens built below copy the stack
  // into their context, so they still find the object after the pop.
  scopes_.push_back({type, object});
  attachChildren(w);
  scopes_.pop_back();
}

WidgetPtr BuildScope::buildScreen(Screen& screen, const Widget& slot) {
  return owner_.buildScreen(screen, scopes_, slot.pathId(), layer_);
}

float& BuildScope::memory(const Widget& w) {
  return owner_.memory(w.pathId());
}

void BuildScope::listenToKeys(const KeyOptions& options) {
  owner_.keyboard().listen(layer_, options);
}

void BuildScope::showTextField(const Widget& w,
                               const std::shared_ptr<TextEditingController::State>& state) {
  owner_.keyboard().fieldShown(state, layer_);
  owner_.keyboard().traversal().enrolField(layer_, w, state);
}

void BuildScope::focusable(const Widget& w, std::function<void()> press,
                           FocusTraversal::OwnKeys keys) {
  owner_.keyboard().traversal().enrol(layer_, w, std::move(press), std::move(keys));
}

void BuildScope::tapAction(Action action, std::function<void()> press) {
  owner_.keyboard().traversal().enrolAction(layer_, action, std::move(press));
}

void BuildScope::focusBarrier() {
  owner_.keyboard().cover(layer_);
}

void BuildScope::attachChildrenInView(Widget& w, FocusTraversal::Reveal reveal) {
  FocusTraversal& traversal = owner_.keyboard().traversal();
  traversal.enterView(w, std::move(reveal));
  attachChildren(w);
  traversal.leaveView();
}

void BuildScope::attachChildrenUnfocusable(Widget& w) {
  FocusTraversal& traversal = owner_.keyboard().traversal();
  traversal.suspend();
  attachChildren(w);
  traversal.resume();
}

// ---- BuildOwner ----

void BuildOwner::beginBuild() {
  builtThisPass_.clear();
}

void BuildOwner::mount(Screen& s, const std::vector<ScopeEntry>& scopes, std::uint64_t layer) {
  assert(std::find(builtThisPass_.begin(), builtThisPass_.end(), &s) == builtThisPass_.end() &&
         "a screen is shown twice in the same frame");
  builtThisPass_.push_back(&s);
  if (!s.host_) {
    s.host_ = &host_;
    mounted_.push_back(&s);
  }
  assert(s.host_ == &host_ && "a screen is shown by two hosts");
  // The context is refilled on every build, as the scopes may differ from last time, and before
  // initState, which can therefore already read providers.
  s.context_.host_ = &host_;
  s.context_.screen_ = &s;
  s.context_.dialogId_ = layer;
  s.context_.scopes_ = scopes;
  if (!s.initialised_) {
    s.initialised_ = true;
    s.initState();
  }
}

WidgetPtr BuildOwner::buildScreen(Screen& s, const std::vector<ScopeEntry>& scopes,
                                  std::uint64_t path, std::uint64_t layer) {
  mount(s, scopes, layer);
  WidgetPtr tree = s.build(s.context_);
  if (tree) attachTree(*tree, scopes, path, layer);
  return tree;
}

void BuildOwner::attachTree(Widget& tree, const std::vector<ScopeEntry>& scopes, std::uint64_t seed,
                            std::uint64_t layer) {
  BuildScope scope(*this, scopes, layer);
  scope.attachTree(tree, seed);
}

void BuildOwner::screenGone(Screen& screen) {
  std::erase(mounted_, &screen);
  std::erase(builtThisPass_, &screen);
}

bool BuildOwner::isMounted(const Screen& screen) const {
  return std::find(mounted_.begin(), mounted_.end(), &screen) != mounted_.end();
}

bool BuildOwner::anyAnimating() const {
  for (Screen* s : mounted_) {
    for (TickSource* t : s->tickSources_) {
      if (t->wantsFrames()) return true;
    }
  }
  return false;
}

void BuildOwner::runTickers(Duration now) {
  // A ticker may dispose screens (its own included) or start others: walk copies and check.
  const std::vector<Screen*> screens = mounted_;
  for (Screen* s : screens) {
    if (!isMounted(*s)) continue;
    const std::vector<TickSource*> sources = s->tickSources_;
    for (TickSource* t : sources) {
      // Checked before tickSources_ is read again, because the previous onFrame may have destroyed
      // this screen.
      if (!isMounted(*s)) break;
      const auto& live = s->tickSources_;
      // A source may also die while its screen lives on. One added to this screen during the loop
      // is not in the copy and waits for the next call.
      if (std::find(live.begin(), live.end(), t) == live.end()) continue;
      t->onFrame(now);
    }
  }
}

}  // namespace qm::ui

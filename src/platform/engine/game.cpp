/*
 * Drives the component tree from its root, for frames, drawing, resizing and input. Updating,
 * drawing, resizing and delivering input each run under a Walk guard, while child lists change
 * only in applyChanges, which asserts that no walk is open. Components with queued adds or
 * removals wait as handles in changed_ until then. advance cuts frame time into calls of step, and
 * step applies changes on both sides of its walk. Keys and drag starts share one traversal in
 * drawing order, which reaches the world through the camera.
 */
#include "platform/engine/game.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <iterator>

#include "platform/engine/position_component.h"

namespace qm::engine {

Game::Walk::Walk(Game& game) : game_(game) {
  game.checkNotWalking();
  ++game.walkDepth_;
}

void Game::checkNotWalking() const {
  assert(walkDepth_ == 0 &&
         "the game is already walking its tree: step, render, resize and input calls cannot "
         "come from inside a component's update, render or callbacks");
}

std::optional<Vec2> Game::LoggingPictures::pictureSize(const std::string& path) const {
  std::optional<Vec2> size = source ? source->pictureSize(path) : std::nullopt;
  // insert reports true only the first time a path goes in, so a picture looked up every frame
  // prints one line.
  if (!size && reported_.insert(path).second) {
    std::fprintf(stderr, "quillmont: picture %s not found; it is not drawn\n", path.c_str());
  }
  return size;
}

Game::Game() {
  world_ = &add(std::make_unique<World>());
  camera_ = &add(std::make_unique<CameraComponent>(*world_));
}

Game::~Game() {
  // Members of this class die before the base class's children would, so the tree has to go here;
  // after a subclass's own call this finds empty lists.
  destroyTree();
}

void Game::destroyTree() {
  assert(!walking() && "the game's tree cannot be destroyed while it is being walked");
  collisions_.clear();
  dragTarget_.reset();
  changed_.clear();
  world_ = nullptr;
  camera_ = nullptr;
  pending_.clear();
  while (!children_.empty()) children_.pop_back();
}

void Game::step(double dt) {
  assert(dt >= 0 && "a frame cannot last a negative time");
  assert(hasSize_ && "the game needs its size (resize) before its first frame");
  checkNotWalking();
  applyChanges();
  if (!paused_) {
    // The guard must close with this block, because the applyChanges below asserts that no walk is
    // open.
    Walk walk(*this);
    updateTree(dt);
    collisions_.run();
    elapsed_ += dt;
  }
  applyChanges();
}

// A frame of 0.5 s at speed 1 runs six steps (0.1 s) and drops the other 0.4 s; a balance below
// zero is kept.
int Game::advance(double seconds) {
  assert(seconds >= 0 && "a frame cannot last a negative time");
  assert(hasSize_ && "the game needs its size (resize) before its first frame");
  if (!paused_) owed_ += speed_ == 1 ? seconds : seconds * speed_;
  int steps = 0;
  // Rechecks paused_ on each turn because a step or afterStep may pause the game. The threshold is
  // 7/8 of a step, about 0.01458 s: a 0.015 s frame runs one step and leaves about -0.00167 s
  // owed.
  while (!paused_ && owed_ >= kStepSeconds - kStepSlackSeconds && steps < kMaxStepsPerAdvance) {
    step(kStepSeconds);
    owed_ -= kStepSeconds;
    ++steps;
    afterStep();
  }
  // Time that a long frame could not run is dropped, not owed; and time while paused is no one's.
  if (steps == kMaxStepsPerAdvance || paused_) owed_ = std::min(owed_, 0.0);
  if (steps == 0) {
    // No step is due, but what was added or removed since (a dropped block, a blast) still joins
    // or leaves between frames, and the game loads with its first frame.
    checkNotWalking();
    applyChanges();
  }
  return steps;
}

void Game::prepareSprites(std::vector<SpriteDraw> sprites) {
  toPrepare_.insert(toPrepare_.end(), std::make_move_iterator(sprites.begin()),
                    std::make_move_iterator(sprites.end()));
}

void Game::render(RenderTarget& target) {
  Walk walk(*this);
  if (!toPrepare_.empty()) {
    const double zoom = camera_ ? camera_->zoom : 1;
    // Only the zoom is applied, so at zoom 2 a sprite 10 units wide is prepared 20 wide.
    target.pushTransform({0, 0}, {zoom, zoom}, 0);
    for (const SpriteDraw& sprite : toPrepare_) target.prepareSprite(sprite);
    target.popTransform();
    toPrepare_.clear();
  }
  sortChildrenIfStale();
  for (const auto& child : children_) child->renderTree(target);
}

void Game::resize(Vec2 size) {
  Walk walk(*this);
  size_ = size;
  hasSize_ = true;
  // The camera's view is the game's view.
  if (camera_) camera_->viewportSize_ = size;
  // Before the first mount the size is only stored; mountSubtree passes it on later.
  if (isMounted()) resizeTree(*this);
}

void Game::resizeTree(Component& c) {
  if (c.removing_) return;
  c.onGameResize(size_);
  c.sortChildrenIfStale();
  for (std::size_t i = 0; i < c.children_.size(); ++i) resizeTree(*c.children_[i]);
}

// Tree changes.

void Game::queueChanges(Component& c) {
  if (c.queuedForChanges_) return;
  c.queuedForChanges_ = true;
  // A handle, not a pointer, since the component may be destroyed before its turn comes.
  changed_.emplace_back(c);
}

void Game::applyChanges() {
  checkNotWalking();
  // The first call mounts the game itself, which queues it for its pending world and camera; the
  // loop below then joins them.
  if (!isMounted()) mountSubtree(*this);
  while (!changed_.empty()) {
    std::vector<ComponentHandle<Component>> batch;
    // Callbacks run below can queue more components, so the batch is swapped out and the loop
    // repeats until none are left.
    batch.swap(changed_);
    for (const auto& handle : batch) {
      if (Component* c = handle.get()) {
        // Cleared first, so that changes made by callbacks during the call can queue the component
        // again.
        c->queuedForChanges_ = false;
        applyChangesOf(*c);
      }
    }
  }
}

void Game::applyChangesOf(Component& c) {
  if (!c.mounted_) return;  // it was taken out meanwhile; it applies its changes when it returns
  if (c.removalPending_) {
    c.removalPending_ = false;
    // A child added and removed within one frame never joins.
    std::erase_if(c.pending_, [](const auto& child) { return child->removing_; });
    // Leaving children are moved out before any onRemove runs, so callbacks find the parent's list
    // already without them or null entries.
    std::vector<std::unique_ptr<Component>> leaving;
    for (auto& child : c.children_) {
      if (child->removing_) leaving.push_back(std::move(child));
    }
    std::erase(c.children_, nullptr);
    for (auto& child : leaving) {
      unmountSubtree(*child);
      child.reset();
    }
  }
  std::vector<std::unique_ptr<Component>> joining;
  // A sibling added by onLoad or onMount below lands in the emptied pending_ and joins in a later
  // batch, leaving this loop's vector untouched.
  joining.swap(c.pending_);
  for (auto& child : joining) {
    // An earlier sibling's callback may have marked this one; it is then destroyed unmounted,
    // along with the vector.
    if (child->removing_) continue;
    Component& ref = *child;
    ref.sequence_ = c.nextChildSequence_++;
    c.children_.push_back(std::move(child));
    c.childOrderStale_ = true;
    mountSubtree(ref);
  }
  c.sortChildrenIfStale();
}

void Game::mountSubtree(Component& c) {
  c.game_ = this;
  if (hasSize_) c.onGameResize(size_);
  if (!c.loaded_) {
    // Stays set after unmounting, so a component that returns gets onMount but not onLoad.
    c.loaded_ = true;
    c.onLoad();
  }
  c.mounted_ = true;
  c.attachToGame(*this);
  c.onMount();
  // Children it kept from an earlier time in a tree come back with it.
  for (std::size_t i = 0; i < c.children_.size(); ++i) mountSubtree(*c.children_[i]);
  // Covers children added in onLoad or while the component was out of the tree.
  if (!c.pending_.empty() || c.removalPending_) queueChanges(c);
}

void Game::unmountSubtree(Component& c) {
  // Children go last to first, before their parent; game_ is cleared only after onRemove, so that
  // callback still has it.
  for (std::size_t i = c.children_.size(); i-- > 0;) unmountSubtree(*c.children_[i]);
  c.detachFromGame(*this);
  c.onRemove();
  c.mounted_ = false;
  c.game_ = nullptr;
  c.queuedForChanges_ = false;
}

// Input.

void Game::visitInDrawOrder(Component& c, bool inWorld, const Visitor& visit) {
  if (c.removing_) return;
  visit(c, inWorld);
  if (&c == camera_) {
    // The camera draws the world before its own children.
    visitInDrawOrder(*world_, true, visit);
  }
  c.sortChildrenIfStale();
  for (const auto& child : c.children_) {
    if (child.get() == world_) continue;  // reached through the camera
    visitInDrawOrder(*child, inWorld, visit);
  }
}

void Game::sendKey(const KeyEvent& event) {
  Walk walk(*this);
  // The game itself is visited first, and no handler can stop a key from reaching the next.
  visitInDrawOrder(*this, false, [&](Component& c, bool) {
    if (auto* handler = dynamic_cast<KeyboardHandler*>(&c)) handler->onKeyEvent(event, held_);
  });
}

void Game::keyDown(KeyCode key) {
  held_.insert(key);
  sendKey({key, KeyAction::down});
}

void Game::keyUp(KeyCode key) {
  held_.erase(key);
  sendKey({key, KeyAction::up});
}

// keyUp takes its key by value, so erasing the element it was read from is fine, and each event
// sees the set already shrunk.
void Game::releaseAllKeys() {
  while (!held_.empty()) keyUp(*held_.begin());
}

DragEvent Game::dragEventAt(Vec2 viewPoint) const {
  DragEvent event{.viewPoint = viewPoint, .localPoint = viewPoint};
  if (auto* c = dynamic_cast<PositionComponent*>(dragTarget_.get())) {
    event.localPoint =
        c->fromWorld(dragTargetInWorld_ ? camera_->viewToWorld(viewPoint) : viewPoint);
  }
  return event;
}

void Game::dragStart(Vec2 viewPoint) {
  // Must come before the guard below, since cancelling opens a walk of its own.
  if (dragTarget_) dragCancel();
  Walk walk(*this);
  const Vec2 worldPoint = camera_->viewToWorld(viewPoint);
  PositionComponent* top = nullptr;
  bool topInWorld = false;
  // Later in drawing order is higher on the screen, so the last hit wins.
  visitInDrawOrder(*this, false, [&](Component& c, bool inWorld) {
    auto* positioned = dynamic_cast<PositionComponent*>(&c);
    if (!positioned || !dynamic_cast<DragHandler*>(&c)) return;
    if (positioned->containsPoint(inWorld ? worldPoint : viewPoint)) {
      top = positioned;
      topInWorld = inWorld;
    }
  });
  lastDragPoint_ = viewPoint;
  if (!top) return;
  // Both target fields are set before dragEventAt, which reads them to work out the local point.
  dragTarget_ = ComponentHandle<Component>(*top);
  dragTargetInWorld_ = topInWorld;
  dynamic_cast<DragHandler*>(top)->onDragStart(dragEventAt(viewPoint));
}

void Game::dragUpdate(Vec2 viewPoint) {
  lastDragPoint_ = viewPoint;
  Component* target = dragTarget_.get();
  if (!target || target->isLeaving()) return;
  Walk walk(*this);
  dynamic_cast<DragHandler*>(target)->onDragUpdate(dragEventAt(viewPoint));
}

void Game::finishDrag(void (DragHandler::*call)(const DragEvent&)) {
  Component* target = dragTarget_.get();
  // Built before the reset, which would lose the target's coordinates; the reset precedes the
  // call, so the handler already sees no current drag.
  const DragEvent event = dragEventAt(lastDragPoint_);
  dragTarget_.reset();
  if (!target || target->isLeaving()) return;
  Walk walk(*this);
  (dynamic_cast<DragHandler*>(target)->*call)(event);
}

void Game::dragEnd() {
  finishDrag(&DragHandler::onDragEnd);
}

void Game::dragCancel() {
  finishDrag(&DragHandler::onDragCancel);
}

// Overlays.

void Game::showOverlay(const std::string& name) {
  if (isOverlayShown(name)) return;
  overlays_.push_back(name);
  overlaysChanged();
}

void Game::hideOverlay(const std::string& name) {
  auto it = std::find(overlays_.begin(), overlays_.end(), name);
  if (it == overlays_.end()) return;
  overlays_.erase(it);
  overlaysChanged();
}

bool Game::isOverlayShown(const std::string& name) const {
  return std::find(overlays_.begin(), overlays_.end(), name) != overlays_.end();
}

void Game::overlaysChanged() {
  // Calling an empty std::function throws, hence the test.
  if (overlayListener_) overlayListener_();
}

}  // namespace qm::engine

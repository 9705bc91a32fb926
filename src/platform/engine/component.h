#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/geometry.h"

namespace qm::engine {

class Component;
class Game;
class RenderTarget;

// A reference to a component that knows when the component is gone: get() gives nullptr once it
// has been destroyed. Delayed work (wall-clock timers, the camera's target, a drag in progress)
// holds components this way.
template <class T>
class ComponentHandle {
 public:
  ComponentHandle() = default;
  explicit ComponentHandle(T& component);

  T* get() const { return token_ && *token_ ? pointer_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = {}; }

 private:
  std::shared_ptr<Component*> token_;
  T* pointer_ = nullptr;
};

// A node of the game's tree.
//
// Children are owned by their parent. The tree never changes while the game walks it: add() holds
// a new child until the end of the frame, and removeFromParent() only marks the component, which
// leaves (onRemove, then destruction) at the end of the frame. Game time reaches a component only
// through update(dt), so a paused game is simply one that does not call it.
//
// Siblings update and draw in priority order, lower first; ties keep the order they were added in.
class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Lifecycle. The engine calls these on the game's thread, in this order: onGameResize, onLoad
  // (first mount only), onMount, then update and render every frame, and onRemove on leaving.

  // Once, before the first mount; the game already has its size. May add children.
  virtual void onLoad() {}
  // Each time the component joins a running game's tree; onLoad has run.
  virtual void onMount() {}
  // Once per frame of game time while the game is not paused; `dt` in seconds. Children update
  // after their parent.
  virtual void update(double /*dt*/) {}
  // Draws the component itself in its own coordinates; the children draw afterwards, on top.
  virtual void render(RenderTarget& /*target*/) {}
  // On every mount and whenever the game's size changes.
  virtual void onGameResize(Vec2 /*size*/) {}
  // On leaving the tree, after the children have been told.
  virtual void onRemove() {}

  // Adds `child` at the end of the current frame (at once-between-frames work, not in the middle
  // of a walk); a child added during an update is not updated in that frame. Returns the child.
  template <class T>
  T& add(std::unique_ptr<T> child);
  // Marks this component to leave its parent at the end of the frame, with all its children.
  // From the mark on it neither updates, draws, collides nor takes input.
  void removeFromParent();
  // Detaches `child` at once and hands it back (it is told onRemove if it was mounted).
  // Changes the tree directly, so it asserts if the game is walking its tree.
  std::unique_ptr<Component> take(Component& child);

  Component* parent() const { return parent_; }
  // The children that have joined, in drawing order.
  const std::vector<std::unique_ptr<Component>>& children() const { return children_; }
  // Children added but not yet joined (they join at the end of the frame).
  const std::vector<std::unique_ptr<Component>>& pendingChildren() const { return pending_; }

  int priority() const { return priority_; }
  // Re-sorts the siblings (at once between frames, at the next walk of the parent otherwise).
  void setPriority(int priority);

  bool isLoaded() const { return loaded_; }
  bool isMounted() const { return mounted_; }
  // True from removeFromParent() until the component leaves.
  bool isRemoving() const { return removing_; }
  // True when this component or an ancestor is marked for removal.
  bool isLeaving() const;

  // The nearest ancestor of type T, or nullptr.
  template <class T>
  T* findAncestor() const;
  // The first joined child of type T, or nullptr.
  template <class T>
  T* findChild() const;
  // The game at the root of the tree, or nullptr while the tree is not attached to one.
  Game* findGame() const;

  // A colour modulation for this component and everything below it. Tints stack: each one added
  // here or on an ancestor multiplies into what is drawn.
  void addTint(Color tint) { tints_.push_back(tint); }
  // Removes the tint added last (nothing if there is none).
  void removeLastTint();
  // Every tint of this component and its ancestors multiplied together (white when none).
  Color effectiveTint() const;

  // Unique for the life of the program; smaller ids were made earlier.
  std::uint64_t id() const { return id_; }

 protected:
  // Draws this component and its subtree. PositionComponent wraps it in its own transform.
  virtual void renderTree(RenderTarget& target);
  // Draws the children, in drawing order (already sorted by priority). A component whose children
  // give the same picture in another order may draw them in an order that is cheaper to draw.
  virtual void renderChildren(RenderTarget& target);
  // Draws `child` with its subtree: for components that order their own children's drawing.
  static void renderChild(Component& child, RenderTarget& target) { child.renderTree(target); }

 private:
  friend class Game;
  friend class World;
  template <class>
  friend class ComponentHandle;

  // Engine parts that must register with the game while mounted (hitboxes) override these.
  virtual void attachToGame(Game& /*game*/) {}
  virtual void detachFromGame(Game& /*game*/) {}

  void addChild(std::unique_ptr<Component> child);
  void queueChanges();
  void updateTree(double dt);
  void sortChildrenIfStale();

  Component* parent_ = nullptr;
  Game* game_ = nullptr;  // set while mounted
  std::vector<std::unique_ptr<Component>> children_;
  std::vector<std::unique_ptr<Component>> pending_;
  std::vector<Color> tints_;
  std::shared_ptr<Component*> token_;
  std::uint64_t id_;
  std::uint64_t sequence_ = 0;  // when it joined its parent: ties in priority keep this order
  std::uint64_t nextChildSequence_ = 0;
  int priority_ = 0;
  bool loaded_ = false;
  bool mounted_ = false;
  bool removing_ = false;
  bool childOrderStale_ = false;
  bool removalPending_ = false;    // a child is marked for removal
  bool queuedForChanges_ = false;  // in the game's list of components with changes to apply
};

template <class T>
ComponentHandle<T>::ComponentHandle(T& component)
    : token_(static_cast<Component&>(component).token_), pointer_(&component) {}

template <class T>
T& Component::add(std::unique_ptr<T> child) {
  assert(child && "add() needs a component");
  T& ref = *child;
  addChild(std::move(child));
  return ref;
}

template <class T>
T* Component::findAncestor() const {
  for (Component* c = parent_; c; c = c->parent_) {
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

template <class T>
T* Component::findChild() const {
  for (const auto& c : children_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

}  // namespace qm::engine

#include "platform/engine/component.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/game.h"

namespace qm::engine {

namespace {
std::atomic<std::uint64_t> nextId{1};
}

Component::Component() : token_(std::make_shared<Component*>(this)), id_(nextId++) {}

Component::~Component() {
  *token_ = nullptr;
  // Children go first, while their parent is still whole.
  pending_.clear();
  while (!children_.empty()) children_.pop_back();
}

void Component::addChild(std::unique_ptr<Component> child) {
  assert(!child->parent_ && "a component can have only one parent");
  assert(child.get() != this && "a component cannot be its own child");
  child->parent_ = this;
  pending_.push_back(std::move(child));
  queueChanges();
}

void Component::removeFromParent() {
  if (removing_) return;
  removing_ = true;
  if (!parent_) return;
  parent_->removalPending_ = true;
  parent_->queueChanges();
}

void Component::queueChanges() {
  // A component outside a running game keeps its changes until it is mounted.
  if (game_ && mounted_) game_->queueChanges(*this);
}

std::unique_ptr<Component> Component::take(Component& child) {
  assert(child.parent_ == this && "take() needs one of this component's own children");
  if (Game* game = findGame()) {
    assert(!game->walking() &&
           "the children of a component were changed directly while the game was walking its "
           "tree; use add() and removeFromParent(), which wait for the end of the frame");
  }
  std::unique_ptr<Component> taken;
  if (auto it = std::find_if(pending_.begin(), pending_.end(),
                             [&](const auto& c) { return c.get() == &child; });
      it != pending_.end()) {
    taken = std::move(*it);
    pending_.erase(it);
  } else {
    auto at = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == &child; });
    assert(at != children_.end() && "a child is missing from its parent's list");
    if (child.mounted_) child.game_->unmountSubtree(child);
    taken = std::move(*at);
    children_.erase(at);
  }
  taken->parent_ = nullptr;
  taken->removing_ = false;
  return taken;
}

void Component::setPriority(int priority) {
  if (priority_ == priority) return;
  priority_ = priority;
  if (!parent_) return;
  parent_->childOrderStale_ = true;
  // During a walk the parent may be going through its children right now; it re-sorts when it
  // next starts on them.
  const Game* game = parent_->findGame();
  if (!game || !game->walking()) parent_->sortChildrenIfStale();
}

bool Component::isLeaving() const {
  for (const Component* c = this; c; c = c->parent_) {
    if (c->removing_) return true;
  }
  return false;
}

Game* Component::findGame() const {
  if (game_) return game_;
  const Component* root = this;
  while (root->parent_) root = root->parent_;
  return dynamic_cast<Game*>(const_cast<Component*>(root));
}

void Component::removeLastTint() {
  if (!tints_.empty()) tints_.pop_back();
}

Color Component::effectiveTint() const {
  Color tint = colors::white;
  for (const Component* c = this; c; c = c->parent_) {
    for (Color t : c->tints_) tint = tint.modulated(t);
  }
  return tint;
}

void Component::renderTree(RenderTarget& target) {
  if (removing_) return;
  render(target);
  sortChildrenIfStale();
  renderChildren(target);
}

void Component::renderChildren(RenderTarget& target) {
  for (const auto& child : children_) child->renderTree(target);
}

void Component::updateTree(double dt) {
  if (removing_) return;
  update(dt);
  if (removing_) return;
  sortChildrenIfStale();
  // Indexing rather than iterators: nothing may change the list during the walk, and if that rule
  // is broken the assert in the changing call says so instead of a dangling iterator.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->updateTree(dt);
}

void Component::sortChildrenIfStale() {
  if (!childOrderStale_) return;
  childOrderStale_ = false;
  std::sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
    return a->priority_ != b->priority_ ? a->priority_ < b->priority_ : a->sequence_ < b->sequence_;
  });
}

}  // namespace qm::engine

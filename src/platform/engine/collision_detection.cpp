/*
 * Tracks which owners touch and reports the changes to them. Hitboxes join through add and leave
 * through remove; run collects their world shapes, narrows them to candidate pairs with
 * sweepAndPrune, tests those exactly and compares the result with contacts_, kept from the pass
 * before. Contacts belong to pairs of owners, not of hitboxes, so hitboxesPerOwner_ tells remove
 * when an owner's last hitbox has gone and its contacts must end.
 */
#include "platform/engine/collision_detection.h"

#include <algorithm>
#include <cassert>
#include <numeric>

#include "platform/engine/hitbox.h"

namespace qm::engine {

namespace {

enum class Call { start, during, end };

// Calls one side only, so callers call it twice with the roles swapped. A component that is
// leaving hears nothing, not even the end of a contact.
void tell(PositionComponent& self, PositionComponent& other, Call call) {
  if (self.isLeaving()) return;
  auto* callbacks = dynamic_cast<CollisionCallbacks*>(&self);
  if (!callbacks) return;
  switch (call) {
    case Call::start:
      callbacks->onCollisionStart(other);
      break;
    case Call::during:
      callbacks->onCollision(other);
      break;
    case Call::end:
      callbacks->onCollisionEnd(other);
      break;
  }
}

}  // namespace

std::vector<CollisionDetection::IndexPair> CollisionDetection::sweepAndPrune(
    const std::vector<Rect>& boxes) {
  std::vector<std::size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return boxes[a].left() < boxes[b].left(); });

  std::vector<IndexPair> pairs;
  // Boxes whose x range may still reach the boxes to come, in sweep order.
  std::vector<std::size_t> open;
  for (std::size_t i : order) {
    const Rect& box = boxes[i];
    // A box whose right edge lies left of this left edge reaches no later box either.
    std::erase_if(open, [&](std::size_t j) { return boxes[j].right() < box.left(); });
    // Open boxes start no further right than this one and end no further left than its left edge,
    // so x already overlaps and only y needs testing.
    for (std::size_t j : open) {
      if (boxes[j].top() <= box.bottom() && box.top() <= boxes[j].bottom()) {
        pairs.emplace_back(std::min(i, j), std::max(i, j));
      }
    }
    open.push_back(i);
  }
  return pairs;
}

void CollisionDetection::add(Hitbox& hitbox) {
  hitbox.slot_ = hitboxes_.size();
  hitboxes_.push_back(&hitbox);
  ++hitboxesPerOwner_[&hitbox.owner()];
}

void CollisionDetection::remove(Hitbox& hitbox) {
  assert(hitbox.slot_ < hitboxes_.size() && hitboxes_[hitbox.slot_] == &hitbox &&
         "a hitbox left the collision detection without having joined it");
  // The last hitbox moves into the freed slot, which makes removal constant time but does not keep
  // the order. Its slot_ must be updated with it, or its own removal would hit the wrong entry.
  Hitbox* last = hitboxes_.back();
  hitboxes_[hitbox.slot_] = last;
  last->slot_ = hitbox.slot_;
  hitboxes_.pop_back();

  const PositionComponent& owner = hitbox.owner();
  auto count = hitboxesPerOwner_.find(&owner);
  if (--count->second == 0) {
    hitboxesPerOwner_.erase(count);
    endContactsOf(owner);
  }
}

void CollisionDetection::endContactsOf(const PositionComponent& owner) {
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    // Copied because the map entry is erased before the two owners are told.
    const Contact c = it->second;
    if (c.first != &owner && c.second != &owner) {
      ++it;
      continue;
    }
    it = contacts_.erase(it);
    tell(*c.first, *c.second, Call::end);
    tell(*c.second, *c.first, Call::end);
  }
}

void CollisionDetection::clear() {
  hitboxes_.clear();
  hitboxesPerOwner_.clear();
  contacts_.clear();
}

void CollisionDetection::run() {
  struct Entry {
    Hitbox* hitbox;
    PositionComponent* owner;
    HitShape shape;
  };
  std::vector<Entry> entries;
  std::vector<Rect> boxes;
  entries.reserve(hitboxes_.size());
  boxes.reserve(hitboxes_.size());
  // entries and boxes are filled in step, so an index from the sweep fits both.
  for (Hitbox* h : hitboxes_) {
    if (h->isLeaving()) continue;
    entries.push_back({h, &h->owner(), h->worldShape()});
    boxes.push_back(bounds(entries.back().shape));
  }

  std::map<ContactKey, Contact> now;
  for (auto [i, j] : sweepAndPrune(boxes)) {
    const Entry& a = entries[i];
    const Entry& b = entries[j];
    if (a.owner == b.owner) continue;
    if (a.hitbox->kind() == HitboxKind::passive && b.hitbox->kind() == HitboxKind::passive)
      continue;
    // The lower id goes first, so owners 7 and 3 share the key (3, 7) whichever hitbox the sweep
    // met first.
    const bool aFirst = a.owner->id() < b.owner->id();
    const Contact contact = aFirst ? Contact{a.owner, b.owner} : Contact{b.owner, a.owner};
    const ContactKey key{contact.first->id(), contact.second->id()};
    // Owners with several hitboxes still make one contact, and further exact tests for them are
    // skipped.
    if (now.contains(key)) continue;
    if (overlaps(a.shape, b.shape)) now.emplace(key, contact);
  }

  std::map<ContactKey, Contact> before = std::move(contacts_);
  // Stored before any call goes out, so contactCount() already gives the new state inside a
  // callback. It is a copy because the loops below still read now.
  contacts_ = now;
  for (const auto& [key, c] : before) {
    if (now.contains(key)) continue;
    tell(*c.first, *c.second, Call::end);
    tell(*c.second, *c.first, Call::end);
  }
  // A new contact gets its start and its first during call in the same pass, after all ended
  // contacts were reported.
  for (const auto& [key, c] : now) {
    if (!before.contains(key)) {
      tell(*c.first, *c.second, Call::start);
      tell(*c.second, *c.first, Call::start);
    }
    tell(*c.first, *c.second, Call::during);
    tell(*c.second, *c.first, Call::during);
  }
}

}  // namespace qm::engine

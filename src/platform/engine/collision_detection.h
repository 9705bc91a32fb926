#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/geometry.h"

namespace qm::engine {

class Hitbox;
class PositionComponent;

// The game's collision passes: a sweep-and-prune broad phase on x over the bounding boxes of the
// mounted hitboxes, then exact shape tests, then the owners' contact calls.
class CollisionDetection {
 public:
  using IndexPair = std::pair<std::size_t, std::size_t>;

  // The broad phase on its own: every pair (i < j) of boxes that overlap, edges included, found by
  // sorting the boxes by their left edge and sweeping. Order of the result is unspecified.
  static std::vector<IndexPair> sweepAndPrune(const std::vector<Rect>& boxes);

  // One pass: finds the owner pairs whose hitboxes overlap now and tells the owners which
  // contacts ended, started and go on. Components marked for removal take no part.
  void run();

  // Hitboxes register themselves while mounted.
  void add(Hitbox& hitbox);
  // Ends the contacts of the hitbox's owner at once if this was its last hitbox.
  void remove(Hitbox& hitbox);
  // Forgets everything without calling anyone (the tree is being torn down).
  void clear();

  std::size_t hitboxCount() const { return hitboxes_.size(); }
  // Owner pairs in contact after the last pass.
  std::size_t contactCount() const { return contacts_.size(); }

 private:
  struct Contact {
    PositionComponent* first;  // the one made earlier
    PositionComponent* second;
  };
  using ContactKey = std::pair<std::uint64_t, std::uint64_t>;

  void endContactsOf(const PositionComponent& owner);

  std::vector<Hitbox*> hitboxes_;
  std::unordered_map<const PositionComponent*, int> hitboxesPerOwner_;
  // Keyed by the owners' ids, so the calls of a pass come in a fixed order.
  std::map<ContactKey, Contact> contacts_;
};

}  // namespace qm::engine

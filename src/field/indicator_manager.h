#pragma once

#include <map>
#include <vector>

#include "field/indicatable.h"
#include "platform/engine/component.h"

namespace qm::field {

class IndicatorComponent;

// Keeps an arrow at the edge of the view for each target that wants one. Every tenth update (the
// world updates in steps of 1/60 s of game time, so every sixth of a second at any display rate)
// it asks each target, in order, whether it wants an arrow (isActive false): it adds an arrow to
// the world for a target that wants one and has none, and removes the arrow of a target that no
// longer wants it. The first check comes on the 11th update.
//
// Targets and arrows are held by handles: a target that leaves the world is dropped from the
// targets at the next check (a picked block takes itself out at once with removeComponent), and
// its arrow, if it has one, stays with the world aiming where the target was last seen.
class IndicatorManager final : public engine::Component {
 public:
  // Checks between two looks at the targets.
  static constexpr int kCheckEvery = 10;

  // `targets`: the portal first, then the blocks.
  explicit IndicatorManager(const std::vector<Indicatable*>& targets);

  // The things that may need an arrow and are still in the world, in order.
  std::vector<Indicatable*> targets() const;
  // The arrow that exists now for the target named `key`, or null.
  IndicatorComponent* arrowFor(IndicatorKey key) const;

  // Drops the target whose key is `key`, keeping the others in order. An arrow that exists for it
  // stays until the world goes.
  void removeComponent(IndicatorKey key);
  // Appends `target` to the targets (a block dropped from the bag).
  void addTarget(Indicatable& target);

  void update(double dt) override;

 private:
  std::vector<IndicatableHandle> targets_;
  // The arrows that exist now, by their target's key. An arrow leaves the world only through
  // this manager or with the world; one that went some other way is forgotten at the next check.
  std::map<IndicatorKey, engine::ComponentHandle<IndicatorComponent>> indicators_;
  // Frames since the last check.
  int updateCounter_ = 0;
};

}  // namespace qm::field

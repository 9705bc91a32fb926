#pragma once

#include <map>
#include <vector>

#include "field/indicatable.h"
#include "platform/engine/component.h"

namespace qm::field {

class IndicatorComponent;

// Keeps an arrow at the edge of the view for each target that wants one. Every tenth frame it
// asks each target, in order, whether it wants an arrow (isActive false): it adds an arrow to
// the world for a target that wants one and has none, and removes the arrow of a target that no
// longer wants it. The first check comes on the 11th frame.
//
// The targets must stay in the world while they are in the list: a picked block takes itself out
// with removeComponent before it leaves.
class IndicatorManager final : public engine::Component {
 public:
  // Checks between two looks at the targets.
  static constexpr int kCheckEvery = 10;

  // `targets`: the portal first, then the blocks.
  explicit IndicatorManager(std::vector<Indicatable*> targets);

  // The things that may need an arrow.
  std::vector<Indicatable*> targets;
  // The arrows that exist now, by their target's key.
  std::map<IndicatorKey, IndicatorComponent*> indicators;
  // Frames since the last check.
  int updateCounter = 0;

  // Replaces `targets` by those whose key is not `key`, in the same order. An arrow that exists
  // for it stays until the world goes.
  void removeComponent(IndicatorKey key);
  // Appends `target` to the targets (a block dropped from the bag).
  void addTarget(Indicatable& target);

  void update(double dt) override;
};

}  // namespace qm::field

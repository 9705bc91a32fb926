/*
 * Turns elapsed game time into siblings of the spawner, one factory call per period due.
 */
#include "platform/engine/spawn_component.h"

#include <cassert>

namespace qm::engine {

SpawnComponent::SpawnComponent(SpawnOptions options)
    : timer_(options.period, Repeat::yes), factory_(std::move(options.factory)) {
  assert(factory_ && "a spawner needs a factory");
}

void SpawnComponent::update(double dt) {
  // A long step may owe several spawns; removal during the batch stops the rest.
  for (int due = timer_.advance(dt); due > 0 && !isRemoving(); --due) {
    ++spawns_;
    std::unique_ptr<Component> spawned = factory_();
    if (!spawned) continue;
    assert(parent() && "a spawner adds to its parent, so it needs one");
    parent()->add(std::move(spawned));
  }
}

}  // namespace qm::engine

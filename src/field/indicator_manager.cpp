/*
 * Holds handles to the targets and, by key, handles to the arrows made for them. addTarget and
 * removeComponent edit only the targets; update adds and takes down arrows. It first prunes
 * handles that no longer resolve, then compares what each target wants with the arrow map.
 */
#include "field/indicator_manager.h"

#include <cassert>
#include <memory>

#include "field/indicator_component.h"
#include "field/quillmont_game.h"

namespace qm::field {

IndicatorManager::IndicatorManager(const std::vector<Indicatable*>& targets) {
  for (Indicatable* target : targets) {
    assert(target && "the arrow manager was given an empty target");
    targets_.emplace_back(*target);
  }
}

std::vector<Indicatable*> IndicatorManager::targets() const {
  std::vector<Indicatable*> alive;
  for (const IndicatableHandle& target : targets_) {
    if (Indicatable* t = target.get()) alive.push_back(t);
  }
  return alive;
}

IndicatorComponent* IndicatorManager::arrowFor(IndicatorKey key) const {
  const auto shown = indicators_.find(key);
  return shown == indicators_.end() ? nullptr : shown->second.get();
}

// Leaves indicators_ alone: once the target is off the list, update no longer visits its key, so
// the loop there does not take its arrow down.
void IndicatorManager::removeComponent(IndicatorKey key) {
  std::erase_if(targets_, [key](const IndicatableHandle& target) { return target.key() == key; });
}

void IndicatorManager::addTarget(Indicatable& target) {
  targets_.emplace_back(target);
}

void IndicatorManager::update(double) {
  // Ten updates raise the counter from 0 to 10 and the eleventh checks. The reset to 1 below
  // spaces later checks ten updates apart: nine that count, then one that looks.
  if (updateCounter_ < kCheckEvery) {
    ++updateCounter_;
    return;
  }
  // What has left the world is forgotten; the arrow of a target that left stays, with the world.
  std::erase_if(targets_, [](const IndicatableHandle& target) { return !target.get(); });
  std::erase_if(indicators_, [](const auto& shown) { return !shown.second; });
  engine::World& world = fieldGame(*this).world();
  for (const IndicatableHandle& handle : targets_) {
    // Relies on the pruning above, which left only handles that still resolve.
    Indicatable& target = *handle.get();
    const bool wanted = !target.isActive();
    auto shown = indicators_.find(target.globalKey);
    if (wanted && shown == indicators_.end()) {
      // Added to the world after the field's components, so it is drawn above them.
      indicators_.emplace(
          target.globalKey,
          engine::ComponentHandle(world.add(std::make_unique<IndicatorComponent>(target))));
    } else if (!wanted && shown != indicators_.end()) {
      shown->second->removeFromParent();
      indicators_.erase(shown);
    }
  }
  updateCounter_ = 1;
}

}  // namespace qm::field

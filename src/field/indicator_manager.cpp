#include "field/indicator_manager.h"

#include <cassert>
#include <memory>

#include "field/indicator_component.h"
#include "field/quillmont_game.h"

namespace qm::field {

IndicatorManager::IndicatorManager(std::vector<Indicatable*> targets)
    : targets(std::move(targets)) {
  for (const Indicatable* target : this->targets) {
    assert(target && "the arrow manager was given an empty target");
  }
}

void IndicatorManager::removeComponent(IndicatorKey key) {
  std::vector<Indicatable*> kept;
  for (Indicatable* target : targets) {
    if (target->globalKey != key) kept.push_back(target);
  }
  targets = std::move(kept);
}

void IndicatorManager::addTarget(Indicatable& target) {
  targets.push_back(&target);
}

void IndicatorManager::update(double) {
  if (updateCounter < kCheckEvery) {
    ++updateCounter;
    return;
  }
  engine::World& world = fieldGame(*this).world();
  for (Indicatable* target : targets) {
    const bool wanted = !target->isActive();
    auto shown = indicators.find(target->globalKey);
    if (wanted && shown == indicators.end()) {
      // Added to the world after the field's components, so it is drawn above them.
      indicators[target->globalKey] = &world.add(std::make_unique<IndicatorComponent>(*target));
    } else if (!wanted && shown != indicators.end()) {
      shown->second->removeFromParent();
      indicators.erase(shown);
    }
  }
  updateCounter = 1;
}

}  // namespace qm::field

#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "field/field_fixture.h"
#include "hazards/spawn_enemy_component.h"

namespace qm::hazards {

// A field visit for the hazards: the world's own pieces are stand-ins, so nothing but the hazards
// touches the player, and with `withSpawner` the real hazard spawner sends them. Every loss of
// health is timed on the wall clock.
class HazardTest : public field::FieldTest {
 protected:
  static constexpr engine::Vec2 kView{1280, 720};  // tiles of 90, ratio 0.75

  enum class Spawner { none, real };

  // A new play-through's first state on `difficulty`, with the Basket (so damage counts in full)
  // if asked.
  static field::GameState visit(Difficulty difficulty = Difficulty::real, bool basket = false) {
    GameContent content("Job");
    content.difficulty = difficulty;
    if (basket) content.goods = content.goods.with(allGoods::Basket, true);
    return field::GameState::forVisit(content, kView);
  }

  void openField(Spawner spawner, field::GameState first = visit()) {
    field::FieldPieces pieces;
    if (spawner == Spawner::real) {
      pieces.spawner = [] { return std::make_unique<SpawnEnemyComponent>(); };
    }
    open(kView, std::move(first), std::move(pieces));
    lastHealth_ = state().health;
    hits.clear();
    watch_ = bloc().listen([this](const field::GameState& s) {
      if (s.health < lastHealth_) hits.push_back({now(), lastHealth_ - s.health});
      lastHealth_ = s.health;
    });
  }

  SpawnEnemyComponent& spawner() { return *game().provider()->findChild<SpawnEnemyComponent>(); }
  // Adds a hazard to the field (under the provider) and runs the frame in which it joins.
  template <class T>
  T& place(std::unique_ptr<T> hazard) {
    T& placed = game().provider()->add(std::move(hazard));
    game().step(0);
    return placed;
  }
  // The joined children of `parent` of type T.
  template <class T>
  static std::vector<T*> childrenOf(const engine::Component& parent) {
    std::vector<T*> found;
    for (const auto& child : parent.children()) {
      if (auto* t = dynamic_cast<T*>(child.get())) found.push_back(t);
    }
    return found;
  }

  struct Hit {
    Duration at;  // wall clock
    double lost;  // health lost
  };
  std::vector<Hit> hits;

 private:
  double lastHealth_ = 1;
  Subscription watch_;
};

}  // namespace qm::hazards

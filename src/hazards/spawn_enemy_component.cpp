/*
 * Feeds hazards into the field: onLoad reads the difficulty, draws an explosion period and adds
 * one periodic spawner per kind of hazard. On each tick a spawner's callback works out a fresh
 * start around the camera and returns the new component. The start functions share size_, so it
 * must be set before a spawner fires, and they draw their random numbers through unit, so changing
 * the order of the draws changes what comes out. Only zombies are counted, and their count falls
 * through the callback that each one is given.
 */
#include "hazards/spawn_enemy_component.h"

#include <cassert>
#include <numbers>

#include "field/draws.h"
#include "field/empty_component.h"
#include "field/game_bloc_provider.h"
#include "field/quillmont_game.h"
#include "hazards/explosion_component.h"
#include "hazards/ghost_component.h"
#include "hazards/mosquito_group_component.h"
#include "hazards/zombie_component.h"

namespace qm::hazards {

namespace {

using engine::Vec2;

// How far beyond the edge of the view zombies and mosquito groups start.
constexpr double kBeyondEdge = 100;
// A mosquito group heads at the camera position within this many degrees either way.
constexpr double kMosquitoSpreadDegrees = 20;
// Ghosts drift sideways by up to half of this either way (before the ratio).
constexpr double kGhostDrift = 500;
// Explosions fall within this part of the view on each axis, around its centre.
constexpr double kExplosionSpread = 0.8;

}  // namespace

const SpawnSettings& spawnSettings(Difficulty difficulty) {
  return field::difficultyFigures(difficulty);
}

double SpawnEnemyComponent::unit() {
  return field::uniformUnit(field::fieldGame(*this).random());
}

bool SpawnEnemyComponent::coin() {
  return unit() < 0.5;
}

Vec2 SpawnEnemyComponent::camPosition() const {
  return field::fieldGame(*this).camPosition();
}

// Two coin tosses pick one of four edges and a third draw places the point along it. On an 800 by
// 600 view a point off the right edge has x = 500 and y between -300 and 300.
Vec2 SpawnEnemyComponent::beyondAnEdge() {
  const double w = size_.x, h = size_.y;
  if (coin()) {
    const double x = coin() ? w / 2 + kBeyondEdge : -(w / 2 + kBeyondEdge);
    return {x, (unit() - 0.5) * h};
  }
  const double x = (unit() - 0.5) * w;
  return {x, coin() ? h / 2 + kBeyondEdge : -(h / 2 + kBeyondEdge)};
}

Vec2 SpawnEnemyComponent::zombiePosition() {
  return camPosition() + beyondAnEdge();
}

MosquitoStart SpawnEnemyComponent::mosquitoDimension() {
  const Vec2 offset = beyondAnEdge();
  const Vec2 position = camPosition() + offset;
  // Subtracting 0.5 makes the turn go either way: a draw of 0.75 gives 0.25 * 20 = 5 degrees,
  // turned into radians for rotated.
  const double turn = (unit() - 0.5) * kMosquitoSpreadDegrees / 180 * std::numbers::pi;
  return {position, (-offset).rotated(turn)};
}

GhostStart SpawnEnemyComponent::ghostDimension() {
  // The same draw sets the drift and the starting x, which ties their directions together: 0.75 on
  // an 800 wide view starts 200 pixels right of centre and drifts right at 125 before the ratio.
  const double a = unit();
  const double c = unit();
  const double w = size_.x, h = size_.y;
  // With the fall acceleration of h / 4, this upward speed of 0.45 to 0.7 view heights per second
  // makes a rise of about 0.4 to 0.98 of the view height.
  const Vec2 velocity{(a - 0.5) * kGhostDrift * field::fieldGame(*this).scale().vratio(),
                      -2 * (h / 4) * (0.9 + 0.5 * c)};
  return {velocity, camPosition() + Vec2{(a - 0.5) * w, h / 2}, h / 4};
}

Vec2 SpawnEnemyComponent::explodeDimension() {
  const double x = (unit() - 0.5) * size_.x * kExplosionSpread;
  const double y = (unit() - 0.5) * size_.y * kExplosionSpread;
  return camPosition() + Vec2{x, y};
}

std::vector<engine::SpawnComponent*> SpawnEnemyComponent::spawners() const {
  std::vector<engine::SpawnComponent*> made;
  for (const auto& spawner : spawners_) made.push_back(spawner.get());
  return made;
}

std::unique_ptr<engine::Component> SpawnEnemyComponent::spawnZombie() {
  if (zombieCount_ > spawnSettings(difficulty_).zombieCap) {
    return std::make_unique<field::EmptyComponent>();
  }
  // Counted when made, so each zombie returned here must lower the count exactly once.
  ++zombieCount_;
  // The spawner adds the zombie to this component, so it never outlives the count it lowers.
  return std::make_unique<ZombieComponent>(zombiePosition(), [this] { --zombieCount_; });
}

void SpawnEnemyComponent::onLoad() {
  difficulty_ = field::gameBlocOf(*this).state().difficulty;
  const SpawnSettings& s = spawnSettings(difficulty_);
  // Drawn once per visit, so explosions keep an even beat: limits of 4 and 6 with a draw of 0.25
  // give 4.5.
  explosionPeriod_ = s.explosionMin + unit() * (s.explosionMax - s.explosionMin);

  // The callbacks capture this, which holds because the spawners are children of this component.
  // The order of the calls below is the order of spawners().
  auto spawner = [this](double period, std::function<std::unique_ptr<engine::Component>()> make) {
    spawners_.emplace_back(
        add(std::make_unique<engine::SpawnComponent>(engine::SpawnOptions{period, make})));
  };
  spawner(s.zombiePeriod, [this] { return spawnZombie(); });
  spawner(s.ghostPeriod, [this]() -> std::unique_ptr<engine::Component> {
    const GhostStart g = ghostDimension();
    return std::make_unique<GhostComponent>(g.velocity, g.position, g.fallAcceleration);
  });
  spawner(s.mosquitoPeriod, [this]() -> std::unique_ptr<engine::Component> {
    const MosquitoStart m = mosquitoDimension();
    return std::make_unique<MosquitoGroupComponent>(m.position, m.velocity);
  });
  spawner(explosionPeriod_, [this]() -> std::unique_ptr<engine::Component> {
    return std::make_unique<ExplosionComponent>(explodeDimension());
  });
}

}  // namespace qm::hazards

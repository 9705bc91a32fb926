#pragma once

#include <memory>
#include <vector>

#include "field/difficulty_figures.h"
#include "platform/engine/component.h"
#include "platform/engine/spawn_component.h"
#include "state/enums.h"

namespace qm::hazards {

// How often each hazard comes on one difficulty and how many zombies may be about: the hazards'
// part of the difficulty's figures.
using SpawnSettings = field::DifficultyFigures;

// The settings of `difficulty`.
const SpawnSettings& spawnSettings(Difficulty difficulty);

// Where and how a mosquito group starts.
struct MosquitoStart {
  engine::Vec2 position{};
  engine::Vec2 velocity{};  // pixels per second before the screen ratio
};

// Where and how a ghost starts.
struct GhostStart {
  engine::Vec2 velocity{};
  engine::Vec2 position{};
  double fallAcceleration = 0;  // pixels per second squared, downwards
};

// Sends the field's hazards at the player, relative to what the camera shows, never to the map:
// zombies from beyond the edges of the view, ghosts thrown up from its bottom edge, mosquito
// groups crossing it, and explosions inside it. Four periodic spawners on game time (they stop
// while the field is paused), children in this order: zombies, ghosts, mosquito groups,
// explosions; each fires one full period after the field starts. The periods follow the
// difficulty of the visit.
//
// The hazards become children of this component. It lives under the field's provider, so they
// find the visit's GameBloc and the camera.
class SpawnEnemyComponent final : public engine::Component {
 public:
  // Read from the visit's state while loading.
  Difficulty difficulty() const { return difficulty_; }
  // Zombies made that have not despawned. A zombie is made while it is at most the cap, so up to
  // cap + 1 are about at once.
  int zombieCount() const { return zombieCount_; }

  // The explosion period of this visit (0 before loading).
  double explosionPeriod() const { return explosionPeriod_; }
  // The spawners, in the order above (empty before loading); null for one that has left, which
  // none does: they are this component's children for its whole life.
  std::vector<engine::SpawnComponent*> spawners() const;

  // The camera's world position: the point at the centre of the view.
  engine::Vec2 camPosition() const;
  // A point 100 pixels beyond an edge of the view: each edge on an even chance, uniform along it.
  engine::Vec2 zombiePosition();
  // A start beyond an edge, as for a zombie, heading back at the camera position within ±10°,
  // at a speed equal to its distance from it.
  MosquitoStart mosquitoDimension();
  // A start on the bottom edge, thrown upwards and drifting sideways the way it lies off centre.
  GhostStart ghostDimension();
  // A point within the central 80 per cent of the view on each axis.
  engine::Vec2 explodeDimension();

  // One tick of the zombie spawner: a ZombieComponent that lowers zombieCount when it despawns,
  // or an EmptyComponent once zombieCount is above the cap.
  std::unique_ptr<engine::Component> spawnZombie();

  void onLoad() override;
  void onGameResize(engine::Vec2 size) override { size_ = size; }

 private:
  // The offset from the camera position of a point 100 pixels beyond an edge of the view.
  engine::Vec2 beyondAnEdge();
  double unit();
  bool coin();

  // The game canvas size: set on mounting and on every resize.
  engine::Vec2 size_{};
  Difficulty difficulty_ = Difficulty::real;
  int zombieCount_ = 0;
  double explosionPeriod_ = 0;
  std::vector<engine::ComponentHandle<engine::SpawnComponent>> spawners_;
};

}  // namespace qm::hazards

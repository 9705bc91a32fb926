#include "hazards/hazard_pieces.h"

#include <memory>

#include "hazards/ghost_component.h"
#include "hazards/hazard_assets.h"
#include "hazards/spawn_enemy_component.h"
#include "hazards/zombie_component.h"

namespace qm::hazards {

field::FieldPieces completeFieldPieces() {
  field::FieldPieces pieces = field::standardPieces();
  pieces.spawner = [] { return std::make_unique<SpawnEnemyComponent>(); };
  for (const char* picture : {kZombiePicture, kMosquitoPicture, kExplosionPicture, kGhostPicture}) {
    pieces.pictures.push_back(picture);
  }
  // Mosquitoes fly turned towards where they go, each angle made when it is kept: their poses are
  // left to their flight. Explosions are drawn as runs of their pixels, made with the first.
  pieces.poses = [](const field::FieldScale& scale, const engine::PictureInfo& pictures) {
    std::vector<engine::SpriteDraw> all = ZombieComponent::poses(scale, pictures);
    for (engine::SpriteDraw& pose : GhostComponent::poses(scale, pictures)) {
      all.push_back(std::move(pose));
    }
    return all;
  };
  return pieces;
}

}  // namespace qm::hazards

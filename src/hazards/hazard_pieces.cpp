#include "hazards/hazard_pieces.h"

#include <memory>

#include "hazards/hazard_assets.h"
#include "hazards/spawn_enemy_component.h"

namespace qm::hazards {

field::FieldPieces completeFieldPieces() {
  field::FieldPieces pieces = field::standardPieces();
  pieces.spawner = [] { return std::make_unique<SpawnEnemyComponent>(); };
  for (const char* picture : {kZombiePicture, kMosquitoPicture, kExplosionPicture, kGhostPicture}) {
    pieces.pictures.push_back(picture);
  }
  return pieces;
}

}  // namespace qm::hazards

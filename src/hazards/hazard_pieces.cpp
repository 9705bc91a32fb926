#include "hazards/hazard_pieces.h"

#include <memory>

#include "hazards/spawn_enemy_component.h"

namespace qm::hazards {

field::FieldPieces completeFieldPieces() {
  field::FieldPieces pieces = field::standardPieces();
  pieces.spawner = [] { return std::make_unique<SpawnEnemyComponent>(); };
  return pieces;
}

}  // namespace qm::hazards

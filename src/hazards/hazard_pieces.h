#pragma once

#include "field/field_pieces.h"

namespace qm::hazards {

// Every piece of the field as the game plays it: the field's own pieces (standardPieces) with the
// hazard spawner, SpawnEnemyComponent. The field screen hands these to its QuillmontGame.
field::FieldPieces completeFieldPieces();

}  // namespace qm::hazards

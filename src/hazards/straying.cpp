/*
 * Tests a position against a box centred on the camera; a point exactly on its border has not
 * strayed.
 */
#include "hazards/straying.h"

namespace qm::hazards {

bool hasStrayed(engine::Vec2 position, engine::Vec2 camPosition, engine::Vec2 reach) {
  const engine::Vec2 c = camPosition;
  return position.x > c.x + reach.x || position.x < c.x - reach.x || position.y > c.y + reach.y ||
         position.y < c.y - reach.y;
}

}  // namespace qm::hazards

#include "field/field_pieces.h"

namespace qm::field {

FieldPieces withStandIns(FieldPieces p) {
  using engine::Vec2;
  if (!p.portal) p.portal = [] { return std::make_unique<StandInComponent>("portal"); };
  if (!p.block) {
    p.block = [](int index, Vec2 at) {
      return std::make_unique<StandInComponent>("block", at, index);
    };
  }
  if (!p.indicatorManager) {
    p.indicatorManager = [](std::vector<engine::PositionComponent*>) {
      return std::make_unique<StandInComponent>("indicators");
    };
  }
  if (!p.spawner) p.spawner = [] { return std::make_unique<StandInComponent>("spawner"); };
  if (!p.deathWatcher) {
    p.deathWatcher = [] { return std::make_unique<StandInComponent>("deathWatcher"); };
  }
  if (!p.trash) p.trash = [](Vec2 at) { return std::make_unique<StandInComponent>("trash", at); };
  return p;
}

}  // namespace qm::field

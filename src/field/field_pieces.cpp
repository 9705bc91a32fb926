/*
 * Makes the factories from which the field world gets its pieces. standardPieces binds the real
 * components and leaves spawner and poses empty, while withStandIns fills whichever component
 * factories are still empty, so it belongs after all other filling. No component is made until a
 * factory is called.
 */
#include "field/field_pieces.h"

#include <cassert>
#include <string>

#include "field/building_block_component.h"
#include "field/dead_listener.h"
#include "field/indicator_component.h"
#include "field/indicator_manager.h"
#include "field/portal_component.h"
#include "field/trash.h"
#include "field/trash_component.h"

namespace qm::field {

// Changes only its own copy; pictures and poses pass through untouched, so poses may still be
// empty in the result.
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

FieldPieces standardPieces() {
  using engine::Vec2;
  FieldPieces p;
  p.portal = [] { return std::make_unique<PortalComponent>(); };
  p.block = [](int index, Vec2 at) { return std::make_unique<BuildingBlockComponent>(index, at); };
  p.indicatorManager = [](std::vector<engine::PositionComponent*> given) {
    std::vector<Indicatable*> targets;
    for (engine::PositionComponent* piece : given) {
      // Indicatable is not a base of PositionComponent, so only a run-time cast gets across. A
      // StandInComponent fails the check: this factory needs the real portal and blocks.
      auto* target = dynamic_cast<Indicatable*>(piece);
      assert(target && "the arrow manager points only at pieces that can be pointed at");
      targets.push_back(target);
    }
    return std::make_unique<IndicatorManager>(std::move(targets));
  };
  p.deathWatcher = [] { return std::make_unique<DeadListener>(); };
  p.trash = [](Vec2 at) { return std::make_unique<TrashComponent>(at); };
  p.pictures = {kPortalPicture, kBlockPicture, kArrowPicture};
  for (const char* kind : kTrashImages) p.pictures.push_back(std::string(kind) + ".png");
  return p;
}

}  // namespace qm::field

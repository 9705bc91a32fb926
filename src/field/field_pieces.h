#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "field/field_scale.h"
#include "platform/engine/picture_info.h"
#include "platform/engine/position_component.h"
#include "platform/engine/render_target.h"

namespace qm::field {

// The parts of the field world that the world places but that have behaviour of their own: the
// portal, the building blocks, the direction arrows, the hazard spawner, the death watcher and the
// trash. The world asks these factories for them while it loads, in its fixed order; a factory
// left empty gives a stand-in that only holds the piece's place.
struct FieldPieces {
  // The way home.
  std::function<std::unique_ptr<engine::PositionComponent>()> portal;
  // A building block of shape `blockIndex` (a key of availableBlocks) lying at `position`.
  std::function<std::unique_ptr<engine::PositionComponent>(int blockIndex, engine::Vec2 position)>
      block;
  // The arrow manager, pointing at `targets`: the portal, then the blocks.
  std::function<std::unique_ptr<engine::Component>(std::vector<engine::PositionComponent*> targets)>
      indicatorManager;
  // The hazard spawner.
  std::function<std::unique_ptr<engine::Component>()> spawner;
  // The dead check.
  std::function<std::unique_ptr<engine::Component>()> deathWatcher;
  // A piece of trash lying at `position`.
  std::function<std::unique_ptr<engine::PositionComponent>(engine::Vec2 position)> trash;
  // The pictures these pieces draw, by their names in the images folder ("zombie.png"). The
  // world has them decoded while it loads, so that none is decoded in the middle of play when
  // its piece first shows.
  std::vector<std::string> pictures;
  // Every pose these pieces show at the visit's scale (engine::posesOf): the world makes them
  // ready while it loads, so that no frame of play makes one when a piece first shows.
  std::function<std::vector<engine::SpriteDraw>(const FieldScale&, const engine::PictureInfo&)>
      poses;
};

// What stands in for a piece whose factory is empty: a component at the piece's place, named by
// its role ("portal", "block", "indicators", "spawner", "deathWatcher", "trash").
class StandInComponent final : public engine::PositionComponent {
 public:
  explicit StandInComponent(std::string role, engine::Vec2 position = {}, int blockIndex = -1)
      : PositionComponent({.position = position}), role(std::move(role)), blockIndex(blockIndex) {}

  const std::string role;
  const int blockIndex;  // for a block; −1 otherwise
};

// `pieces` with every empty factory replaced by one that makes a stand-in.
FieldPieces withStandIns(FieldPieces pieces);

// The field's own pieces: PortalComponent, BuildingBlockComponent, IndicatorManager (over the
// real portal and blocks), DeadListener and TrashComponent, with their pictures. The spawner is
// left empty: the hazards fill it (hazards::completeFieldPieces).
FieldPieces standardPieces();

}  // namespace qm::field

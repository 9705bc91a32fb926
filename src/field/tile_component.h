#pragma once

#include "field/map_generator.h"
#include "platform/engine/sprite_component.h"

namespace qm::field {

// The picture sheet of the ground: 16 × 16 frames in one row, the frame of tile kind k at
// (16·k, 0). Every frame is opaque: the ground with the kind's feature drawn on it.
inline constexpr const char* kTileSheet = "tile.png";
inline constexpr double kTileFrameSide = 16;

// The ground of one map cell: its kind's frame of the sheet, one tile wide, turned by its
// rotation about the cell's centre. The kind's frame is the plain ground with the feature drawn
// on, so one opaque picture covers the cell and nothing lies under it.
class TileComponent final : public engine::SpriteComponent {
 public:
  // `tileKind` 1 to 5 and `tileRotation` 0 to 3 (clockwise quarter turns), as the map holds them.
  TileComponent(int tileKind, Cell cell, int tileRotation);

  const int tileKind;
  const Cell cell;
  const int tileRotation;

  // Takes the tile size of the field world, so it needs the world.
  void onLoad() override;
};

}  // namespace qm::field

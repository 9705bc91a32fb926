/*
 * Turns one map cell's kind and rotation into a placed, rotated picture, once the field world can
 * give the tile size.
 */
#include "field/tile_component.h"

#include <cassert>
#include <numbers>

#include "field/field_pictures.h"
#include "field/quillmont_game.h"

namespace qm::field {

namespace {
constexpr int kTilePriority = -10;
}

TileComponent::TileComponent(int tileKind, Cell cell, int tileRotation)
    : tileKind(tileKind), cell(cell), tileRotation(tileRotation) {
  assert(tileKind >= 1 && tileKind <= 5 && "a tile kind runs from 1 to 5");
  assert(tileRotation >= 0 && tileRotation <= 3 && "a tile turns 0 to 3 quarter turns");
}

void TileComponent::onLoad() {
  const double t = fieldGame(*this).tileSize();
  setPriority(kTilePriority);
  // Kind 3 reads the frame at x = 48; kinds start at 1, so the frame at x = 0 is not drawn here.
  sprite = engine::Sprite{
      fieldImage(kTileSheet),
      {kTileFrameSide * tileKind, 0, kTileFrameSide, kTileFrameSide},
  };
  blend = engine::Blend::opaque;
  size = {t, t};
  anchor = engine::Anchor::center();
  // The half cell matches the centre anchor, so a quarter turn keeps the tile on its cell: column
  // 2 with t = 50 gives x = 125.
  position = {(cell.column + 0.5) * t, (cell.row + 0.5) * t};
  angle = tileRotation * std::numbers::pi / 2;
}

}  // namespace qm::field

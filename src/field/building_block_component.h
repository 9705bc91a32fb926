#pragma once

#include "field/indicatable.h"
#include "field/pickup_component.h"

namespace qm::field {

// The picture of a block cell: the 128 × 128 frame at the top-left of "block.png".
inline constexpr const char* kBlockPicture = "block.png";
// A block lies in a box of three by three cells of v64.
inline constexpr int kBlockCellsPerSide = 3;

// A building block lying in the field: its shape's cells in a box of three by three cells, each a
// block picture over a green rim with a hitbox of its own, turned by a random number of quarter
// turns about its centre (its position).
//
// It is picked up as every pickup is (PickupComponent) and becomes a building item of its shape;
// a picked block also leaves the arrow manager's targets. A player who owns the Phone gets an
// arrow to it while it is off screen.
class BuildingBlockComponent final : public PickupComponent, public Indicatable {
 public:
  // `blockIndex` must be a key of availableBlocks; the block lies centred on `startPosition`.
  BuildingBlockComponent(int blockIndex, engine::Vec2 startPosition);

  const int blockIndex;
  const engine::Vec2 startPosition;
  // True until mounted; then whether the player owns the Phone.
  bool hasPhone() const { return hasPhone_; }

  engine::PositionComponent& indicated() override { return *this; }
  // Without the Phone always; with it, while the centre is in view.
  bool isActive() const override;
  std::unique_ptr<engine::PositionComponent> indicatorSprite() const override;

  void onLoad() override;
  void onMount() override;

 private:
  PickableItem makeItem() override;
  void onPicked() override;

  bool hasPhone_ = true;
};

}  // namespace qm::field

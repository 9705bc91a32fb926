/*
 * Builds a block in the field from its catalogue shape and answers the questions that pickup and
 * arrow code ask about it. onLoad makes the cells, rims and hitboxes and picks the turn; onMount
 * then sets the place and reads whether the player owns the Phone, which isActive depends on.
 * makeItem gives the bag its item, and onPicked withdraws the block from the arrows.
 */
#include "field/building_block_component.h"

#include <numbers>

#include "field/bag_items.h"
#include "field/draws.h"
#include "field/field_pictures.h"
#include "field/game_bloc_provider.h"
#include "field/indicator_manager.h"
#include "field/quillmont_game.h"
#include "platform/engine/rectangle_component.h"
#include "platform/engine/rectangle_hitbox.h"
#include "platform/engine/sprite_component.h"
#include "tower/building_block.h"

namespace qm::field {

namespace {

using engine::Vec2;

constexpr int kCellsPerSide = kBlockCellsPerSide;
constexpr double kBlockFrameSide = 128;
// Under the other field components, which share priority 0.
constexpr int kBlockPriority = -1;
// The cell pictures lie over their rims.
constexpr int kCellPriority = 1;
// The rim: a green square a little larger than the cell, behind it.
constexpr engine::Color kRimColor{76, 175, 80, 153};
// Before scaling, a cell of 64 gets a rim of about 78.7, which shows some 7.4 on each side.
constexpr double kRimScale = 1.23;

engine::Sprite blockFrame() {
  return {fieldImage(kBlockPicture), {0, 0, kBlockFrameSide, kBlockFrameSide}};
}

}  // namespace

BuildingBlockComponent::BuildingBlockComponent(int blockIndex, Vec2 startPosition)
    : blockIndex(blockIndex), startPosition(startPosition) {
  blockAt(blockIndex);  // asserts that the index names a shape
}

void BuildingBlockComponent::onLoad() {
  setPriority(kBlockPriority);
  const FieldScale& scale = fieldGame(*this).scale();
  const Vec2 cell = scale.v64();
  size = cell * kCellsPerSide;
  for (int k : blockAt(blockIndex).cells) {
    // Cell numbers run row by row through the three by three box: 5 is column 2, row 1, so its
    // corner is (128, 64) before the ratio.
    const Vec2 corner =
        Vec2{64.0 * (k % kCellsPerSide), 64.0 * (k / kCellsPerSide)} * scale.vratio();
    auto picture = std::make_unique<engine::SpriteComponent>(
        blockFrame(), engine::PositionOptions{.position = corner, .size = cell});
    picture->setPriority(kCellPriority);
    add(std::move(picture));
    // Anchored at the centre of the cell, so the larger square sticks out equally on all sides.
    add(std::make_unique<engine::RectangleComponent>(
        kRimColor, engine::PositionOptions{.position = corner + cell / 2,
                                           .size = cell * kRimScale,
                                           .anchor = engine::Anchor::center()}));
    // One hitbox for each cell, so the empty cells of the box do not count as part of the block.
    add(std::make_unique<engine::RectangleHitbox>(
        engine::RectangleHitboxOptions{.position = corner, .size = cell}));
  }
  anchor = engine::Anchor::center();
  // The draw gives 0 to 3, so the block lies at 0, 90, 180 or 270 degrees. The centre anchor keeps
  // it in place whatever the turn.
  angle = uniformBelow(fieldGame(*this).random(), 4) * (std::numbers::pi / 2);
}

void BuildingBlockComponent::onMount() {
  // Read once at mounting; isActive uses this stored answer and does not ask the bloc again.
  hasPhone_ = gameBlocOf(*this).state().owns(allGoods::Phone);
  position = startPosition;
}

bool BuildingBlockComponent::isActive() const {
  return !hasPhone_ || isInView(*this, position);
}

std::unique_ptr<engine::PositionComponent> BuildingBlockComponent::indicatorSprite() const {
  const FieldScale& scale = fieldGame(*this).scale();
  return std::make_unique<engine::SpriteComponent>(
      blockFrame(), engine::PositionOptions{.position = scale.v128() / 2,
                                            .size = scale.v48(),
                                            .anchor = engine::Anchor::center(),
                                            .angle = std::numbers::pi / 2});
}

PickableItem BuildingBlockComponent::makeItem() {
  return itemOfBlock(blockIndex);
}

void BuildingBlockComponent::onPicked() {
  // There may be no arrow manager, in which case there is nothing to withdraw from.
  if (IndicatorManager* arrows = fieldGame(*this).indicators()) arrows->removeComponent(globalKey);
}

}  // namespace qm::field

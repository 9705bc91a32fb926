#pragma once

#include <functional>
#include <memory>

#include "field/quillmont_game.h"
#include "platform/engine/position_component.h"

namespace qm {

// What the bag needs to put a building block back into the field: the factory the world made its
// own blocks with, and the step that shows the new block to the direction arrows.
struct BlockDrop {
  // A block of shape `blockIndex` (a key of availableBlocks) lying at `position`.
  std::function<std::unique_ptr<engine::PositionComponent>(int blockIndex, engine::Vec2 position)>
      makeBlock;
  // Adds `block` to the targets of the world's arrow manager, so that it is pointed at like the
  // blocks placed at the start. Empty when the world's arrows take no new targets.
  std::function<void(field::QuillmontGame& game, engine::PositionComponent& block)> indicate;
};

// Puts a new block of shape `blockIndex` at `position` into the loaded field `game`, beside the
// other pickups, and shows it to the arrows. Returns the block, which joins the world at the end
// of the frame.
engine::PositionComponent& dropBlock(field::QuillmontGame& game, const BlockDrop& drop,
                                     int blockIndex, engine::Vec2 position);

}  // namespace qm

/*
 * Hands a newly made block to the field's provider, which owns it from then on.
 */
#include "fieldscreen/block_drop.h"

#include <cassert>

namespace qm {

engine::PositionComponent& dropBlock(field::QuillmontGame& game, const BlockDrop& drop,
                                     int blockIndex, engine::Vec2 position) {
  assert(game.provider && "a block is dropped into a field that has not loaded");
  assert(drop.makeBlock && "the bag drops a block without a block factory");
  engine::PositionComponent& block = game.provider->add(drop.makeBlock(blockIndex, position));
  // Calling an empty std::function throws, so this optional step is tested first.
  if (drop.indicate) drop.indicate(game, block);
  return block;
}

}  // namespace qm

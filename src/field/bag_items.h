#pragma once

#include "field/trash.h"
#include "platform/core/random.h"
#include "state/pickable_item.h"

namespace qm::field {

// What a picked piece of trash becomes in the bag: its kind's description and picture, and a
// weight and a price drawn now from the kind's functions, with `random`.
PickableItem itemOfTrash(const Trash& trash, Random& random);

// What a picked building block becomes in the bag: its catalogue index, weighing one per cell.
// `blockIndex` must be a key of availableBlocks.
PickableItem itemOfBlock(int blockIndex);

}  // namespace qm::field

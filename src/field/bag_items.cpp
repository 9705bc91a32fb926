#include "field/bag_items.h"

#include "tower/building_block.h"

namespace qm::field {

PickableItem itemOfTrash(const Trash& trash) {
  return NormalItem{.description = trash.description,
                    .image = trash.image,
                    .weight = trash.weight(),
                    .price = trash.price()};
}

PickableItem itemOfBlock(int blockIndex) {
  return BuildingItem{.blockIndex = blockIndex,
                      .weight = static_cast<int>(blockAt(blockIndex).cells.size())};
}

}  // namespace qm::field

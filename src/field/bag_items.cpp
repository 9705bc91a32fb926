/*
 * Turns what is picked up in the field into bag items, fixing each item's weight as it is made.
 */
#include "field/bag_items.h"

#include "tower/building_block.h"

namespace qm::field {

PickableItem itemOfTrash(const Trash& trash, Random& random) {
  // The weight is drawn before the price.
  const double weight = trash.weight(random);
  const Money price = trash.price(random);
  return NormalItem{
      .description = trash.description, .image = trash.image, .weight = weight, .price = price};
}

PickableItem itemOfBlock(int blockIndex) {
  // A shape of four cells weighs 4.
  return BuildingItem{.blockIndex = blockIndex,
                      .weight = static_cast<int>(blockAt(blockIndex).cells.size())};
}

}  // namespace qm::field

/*
 * Answers for a bag item whichever of its two kinds it holds. Fields that both kinds have are read
 * by visiting the variant; where the kinds differ, the code asks building() or normal() for a
 * pointer and takes null to mean the other kind. Equality and hash must stay in step when a field
 * is added.
 */
#include "state/pickable_item.h"

#include <functional>

#include "platform/core/text.h"

namespace qm {

const std::string& PickableItem::description() const {
  // Without the spelled-out return type the lambda would return a copy, and the method a reference
  // to a dead temporary.
  return std::visit([](const auto& item) -> const std::string& { return item.description; },
                    value_);
}

double PickableItem::weight() const {
  // The cast gives both kinds one return type, which std::visit requires; a block's weight is an
  // int.
  return std::visit([](const auto& item) { return static_cast<double>(item.weight); }, value_);
}

Money PickableItem::price() const {
  const NormalItem* trash = normal();
  return trash ? trash->price : Money();
}

bool operator==(const PickableItem& a, const PickableItem& b) {
  if (const BuildingItem* x = a.building()) {
    const BuildingItem* y = b.building();
    // y is null when b is trash, which makes the two unequal.
    return y && x->blockIndex == y->blockIndex && x->weight == y->weight;
  }
  const NormalItem* x = a.normal();
  const NormalItem* y = b.normal();
  return y && x->description == y->description && x->image == y->image && x->weight == y->weight &&
         x->price == y->price;
}

std::size_t PickableItem::hash() const {
  if (const BuildingItem* block = building()) {
    // The description is left out because == ignores it for blocks.
    return hashCombine(std::hash<int>{}(block->blockIndex), std::hash<int>{}(block->weight));
  }
  const NormalItem& trash = *normal();
  std::size_t h = hashCombine(0x5eed, std::hash<std::string>{}(trash.description));
  h = hashCombine(h, std::hash<std::string>{}(trash.image));
  h = hashCombine(h, std::hash<double>{}(trash.weight));
  return hashCombine(h, std::hash<std::int64_t>{}(trash.price.inCents()));
}

std::string PickableItem::toString() const {
  if (const BuildingItem* block = building()) {
    return "PickableItem.building(description: " + block->description +
           ", blockIndex: " + std::to_string(block->blockIndex) +
           ", weight: " + std::to_string(block->weight) + ")";
  }
  const NormalItem& trash = *normal();
  return "PickableItem.normal(description: " + trash.description + ", image: " + trash.image +
         ", weight: " + shortestDouble(trash.weight) +
         ", price: " + shortestDouble(trash.price.dollars()) + ")";
}

}  // namespace qm

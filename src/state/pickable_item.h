#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

#include "platform/core/catalogue.h"
#include "state/money.h"

namespace qm {

// A building block in the bag, known by its catalogue index.
struct BuildingItem {
  std::string description = N_("A block to build the tower");
  int blockIndex = 0;
  int weight = 0;  // the number of cells of the block's shape
};

// A piece of sellable trash in the bag.
struct NormalItem {
  std::string description{};
  std::string image{};  // picture base name: "assets/images/" + image + ".png"
  double weight = 0;
  Money price{};
};

// An item carried in the bag during a field visit: a building block or a piece of trash. A value
// like every record: compare, hash and print it; make a changed one from a copy.
class PickableItem {
 public:
  // Implicit on purpose: an item is one of the two kinds.
  PickableItem(BuildingItem item) : value_(std::move(item)) {}  // NOLINT: implicit on purpose
  PickableItem(NormalItem item) : value_(std::move(item)) {}    // NOLINT: implicit on purpose

  bool isBuilding() const { return std::holds_alternative<BuildingItem>(value_); }
  // The block, or nullptr for trash.
  const BuildingItem* building() const { return std::get_if<BuildingItem>(&value_); }
  // The trash, or nullptr for a block.
  const NormalItem* normal() const { return std::get_if<NormalItem>(&value_); }

  const std::string& description() const;
  // The weight the bag carries: a whole number of cells for a block.
  double weight() const;
  // The selling price; blocks are counted, not sold, so theirs is 0.
  Money price() const;

  // Blocks are equal by index and weight (their description never differs); trash by all four
  // fields.
  friend bool operator==(const PickableItem& a, const PickableItem& b);
  std::size_t hash() const;
  // "PickableItem.building(description: A block to build the tower, blockIndex: 0, weight: 3)" or
  // "PickableItem.normal(description: A piece of mouldy wood, image: wood, weight: 1.5,
  //  price: 0.4)" (on one line).
  std::string toString() const;

 private:
  std::variant<BuildingItem, NormalItem> value_;
};

}  // namespace qm

template <>
struct std::hash<qm::PickableItem> {
  std::size_t operator()(const qm::PickableItem& item) const { return item.hash(); }
};

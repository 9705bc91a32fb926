/*
 * Checks the value that stands for something the player can pick up, which holds either a building
 * block or a piece of trash. Both kinds convert to the same type and are then read through shared
 * methods for text, weight, price and description. The text forms are compared as whole strings,
 * so a change in field order or number format fails here. Equality is tested together with the
 * hash, since the two must agree.
 */
#include "state/pickable_item.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

TEST(PickableItem, TextFormsNameTheVariantAndEveryFieldInOrder) {
  // No description is given: a block brings its own default text, which appears in the printed
  // form below.
  const PickableItem block = BuildingItem{.blockIndex = 3, .weight = 4};
  const PickableItem wood = NormalItem{.description = "A piece of mouldy wood",
                                       .image = "wood",
                                       .weight = 1.5,
                                       .price = Money::fromDollars(0.4)};
  const PickableItem bottle = NormalItem{.description = "A beer bottle. No beer inside.",
                                         .image = "bottle",
                                         .weight = 1,
                                         .price = Money::fromDollars(0.3)};
  EXPECT_EQ(
      block.toString(),
      "PickableItem.building(description: A block to build the tower, blockIndex: 3, weight: 4)");
  EXPECT_EQ(
      wood.toString(),
      "PickableItem.normal(description: A piece of mouldy wood, image: wood, weight: 1.5, price: "
      "0.4)");
  // A whole weight of trash still prints as a floating-point number.
  EXPECT_EQ(bottle.toString(),
            "PickableItem.normal(description: A beer bottle. No beer inside., image: bottle, "
            "weight: 1.0, price: 0.3)");
}

TEST(PickableItem, WeightIsANumberForBothKindsAndOnlyTrashHasAPrice) {
  const PickableItem block = BuildingItem{.blockIndex = 1, .weight = 4};
  const PickableItem can = NormalItem{.description = "A coke can.",
                                      .image = "can",
                                      .weight = 0.7,
                                      .price = Money::fromDollars(0.3)};
  EXPECT_TRUE(block.isBuilding());
  // Both kinds give their weight as a floating-point number, so they can be added without asking
  // for the kind: 4 + 0.7 = 4.7. The comparison allows for rounding in the sum.
  EXPECT_DOUBLE_EQ(block.weight() + can.weight(), 4.7);
  // A block answers with zero money instead of failing, so the price may be asked of either kind.
  EXPECT_EQ(block.price(), Money());
  EXPECT_EQ(can.price(), Money::cents(30));
  EXPECT_EQ(block.description(), "A block to build the tower");
  EXPECT_EQ(can.description(), "A coke can.");
}

TEST(PickableItem, EqualityByKindAndFields) {
  const NormalItem wood{.description = "A piece of mouldy wood",
                        .image = "wood",
                        .weight = 1.5,
                        .price = Money::fromDollars(0.4)};
  struct Row {
    const char* what;
    PickableItem a;
    PickableItem b;
    bool equal;
  };
  NormalItem pricier = wood;
  pricier.price = Money::fromDollars(0.5);
  NormalItem renamed = wood;
  renamed.image = "bag";
  // The description of a block takes no part in equality, so this one must equal a block with the
  // same index and weight and must also share its hash.
  BuildingItem otherText{.blockIndex = 2, .weight = 3};
  otherText.description = "something else";
  const std::vector<Row> rows = {
      {"same block", BuildingItem{.blockIndex = 2, .weight = 3},
       BuildingItem{.blockIndex = 2, .weight = 3}, true},
      {"blocks compare by index and weight only", BuildingItem{.blockIndex = 2, .weight = 3},
       otherText, true},
      {"another block", BuildingItem{.blockIndex = 2, .weight = 3},
       BuildingItem{.blockIndex = 0, .weight = 3}, false},
      {"another weight", BuildingItem{.blockIndex = 2, .weight = 3},
       BuildingItem{.blockIndex = 2, .weight = 4}, false},
      {"same trash", wood, wood, true},
      {"another price", wood, pricier, false},
      {"another picture", wood, renamed, false},
      {"a block is never trash", BuildingItem{.blockIndex = 0, .weight = 0},
       NormalItem{.description = "A block to build the tower"}, false},
  };
  // Each pair is compared both ways round, because equality has to be symmetric, also between the
  // two kinds. The last row gives both sides the same description, and still the kind keeps them
  // apart.
  for (const Row& row : rows) {
    EXPECT_EQ(row.a == row.b, row.equal) << row.what;
    EXPECT_EQ(row.b == row.a, row.equal) << row.what;
    // Hashes are compared for equal pairs alone, since unequal values are allowed to share one.
    if (row.equal) {
      EXPECT_EQ(row.a.hash(), row.b.hash()) << row.what;
    }
  }
}

}  // namespace
}  // namespace qm

#pragma once

#include <optional>

#include "field/pickup_component.h"
#include "field/trash.h"

namespace qm::field {

// A piece of sellable trash lying in the field: a kind of the catalogue drawn while loading, its
// picture over a faint green disc, turned by a random angle about its top-left corner (its
// position).
//
// It is picked up as every pickup is (PickupComponent) and goes into the bag with a weight and a
// price drawn at the touch. No arrow ever points to trash.
class TrashComponent final : public PickupComponent {
 public:
  explicit TrashComponent(engine::Vec2 startPosition);

  // The catalogue entry, chosen while loading.
  const std::optional<Trash>& trash() const { return trash_; }
  const engine::Vec2 startPosition;

  void onLoad() override;

 private:
  PickableItem makeItem() override;

  std::optional<Trash> trash_;
};

}  // namespace qm::field

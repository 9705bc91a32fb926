#pragma once

#include <optional>

#include "field/trash.h"
#include "platform/core/event_loop.h"
#include "platform/engine/hitbox.h"
#include "platform/engine/position_component.h"

namespace qm::field {

// A piece of sellable trash lying in the field: a kind of the catalogue drawn while loading, its
// picture over a faint green disc, turned by a random angle about its top-left corner (its
// position).
//
// When the player touches it, it goes into the bag with a weight and a price drawn then, if
// GameBloc lets it; otherwise the field shows "Overload" or "Overitem" and the piece waits
// 3 seconds (wall clock) before it reacts to the player again. No arrow ever points to trash.
class TrashComponent final : public engine::PositionComponent, public engine::CollisionCallbacks {
 public:
  // How long a refused piece waits before it reacts to the player again.
  static constexpr Duration kPickRetry = std::chrono::seconds(3);

  explicit TrashComponent(engine::Vec2 startPosition);

  // The catalogue entry, chosen while loading.
  std::optional<Trash> trash;
  const engine::Vec2 startPosition;
  // True while a touch is handled or waited out.
  bool isPicking = false;

  void onLoad() override;
  void onRemove() override { retry_.cancel(); }
  void onCollision(engine::PositionComponent& other) override;

 private:
  Timer retry_;
};

}  // namespace qm::field

#pragma once

#include "platform/core/event_loop.h"
#include "platform/engine/hitbox.h"
#include "platform/engine/position_component.h"
#include "state/pickable_item.h"

namespace qm::field {

// A piece lying in the field that the player can carry off: a building block or a piece of trash.
//
// When the player touches it, and it is not still handling or waiting out an earlier touch, it
// makes the bag item it would become and hands it to GameBloc's pick, which asks shouldPick and,
// if the bag can take it, sends the pick and counts it against the bag's limits at once. The
// piece is then taken: onPicked, and it leaves the field. Otherwise it stays where it lies, the
// field shows the overlay the refusal names ("Overload" or "Overitem") and the piece waits 3
// seconds (wall clock) before it reacts to the player again, so a player still on it is told
// again.
class PickupComponent : public engine::PositionComponent, public engine::CollisionCallbacks {
 public:
  // How long a refused piece waits before it reacts to the player again.
  static constexpr Duration kPickRetry = std::chrono::seconds(3);
  // What a piece taken into the bag plays.
  static constexpr const char* kPickupSound = "pickup.mp3";
  static constexpr double kPickupVolume = 0.6;

  // True while a touch is handled or waited out.
  bool isPicking() const { return isPicking_; }

  void onCollision(engine::PositionComponent& other) final;
  void onRemove() override;

 protected:
  PickupComponent() = default;

  // The bag item the piece becomes when it is picked now.
  virtual PickableItem makeItem() = 0;
  // The piece's own part of being taken, just before it leaves the field.
  virtual void onPicked() {}

 private:
  // The bag has taken the piece: it leaves the field.
  void taken();

  Timer retry_;
  bool isPicking_ = false;
};

}  // namespace qm::field

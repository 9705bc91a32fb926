#pragma once

#include "field/indicatable.h"
#include "platform/core/event_loop.h"
#include "platform/engine/hitbox.h"
#include "platform/engine/position_component.h"

namespace qm::field {

// The picture of a block cell: the 128 × 128 frame at the top-left of "block.png".
inline constexpr const char* kBlockPicture = "block.png";

// A building block lying in the field: its shape's cells in a box of three by three cells, each a
// block picture over a green rim with a hitbox of its own, turned by a random number of quarter
// turns about its centre (its position).
//
// When the player touches it, it goes into the bag if GameBloc lets it (and leaves the field and
// the arrow manager's targets); otherwise the field shows "Overload" or "Overitem" and the block
// waits 3 seconds (wall clock) before it reacts to the player again. A player who owns the Phone
// gets an arrow to it while it is off screen.
class BuildingBlockComponent final : public engine::PositionComponent,
                                     public engine::CollisionCallbacks,
                                     public Indicatable {
 public:
  // How long a refused block waits before it reacts to the player again.
  static constexpr Duration kPickRetry = std::chrono::seconds(3);

  // `blockIndex` must be a key of availableBlocks; the block lies centred on `startPosition`.
  BuildingBlockComponent(int blockIndex, engine::Vec2 startPosition);

  const int blockIndex;
  const engine::Vec2 startPosition;
  // True until mounted; then whether the player owns the Phone.
  bool hasPhone = true;
  // True while a touch is handled or waited out.
  bool isPicking = false;

  engine::PositionComponent& indicated() override { return *this; }
  // Without the Phone always; with it, while the centre is in view.
  bool isActive() const override;
  std::unique_ptr<engine::PositionComponent> indicatorSprite() const override;

  void onLoad() override;
  void onMount() override;
  void onRemove() override { retry_.cancel(); }
  void onCollision(engine::PositionComponent& other) override;

 private:
  Timer retry_;
};

}  // namespace qm::field

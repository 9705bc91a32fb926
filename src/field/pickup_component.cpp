#include "field/pickup_component.h"

#include "field/game_bloc_provider.h"
#include "field/player_component.h"
#include "field/quillmont_game.h"

namespace qm::field {

void PickupComponent::onCollision(engine::PositionComponent& other) {
  if (isPicking_ || !dynamic_cast<PlayerComponent*>(&other)) return;
  isPicking_ = true;
  // Asked and sent in one call: the bag counts the item from this moment, so a second piece
  // touched in the same frame is judged with this one already in the bag.
  if (const auto refusal = gameBlocOf(*this).pick(makeItem())) {
    QuillmontGame& game = fieldGame(*this);
    game.showOverlay(*refusal);
    retry_ = game.loop().startTimer(kPickRetry, [this] { isPicking_ = false; });
    return;
  }
  taken();
}

void PickupComponent::taken() {
  fieldGame(*this).sounds().play(kPickupSound, kPickupVolume);
  onPicked();
  removeFromParent();
}

void PickupComponent::onRemove() {
  retry_.cancel();
}

}  // namespace qm::field

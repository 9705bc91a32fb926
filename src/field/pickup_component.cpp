#include "field/pickup_component.h"

#include "field/game_bloc_provider.h"
#include "field/player_component.h"
#include "field/quillmont_game.h"

namespace qm::field {

void PickupComponent::onCollision(engine::PositionComponent& other) {
  if (isPicking_ || !dynamic_cast<PlayerComponent*>(&other)) return;
  isPicking_ = true;
  const PickableItem item = makeItem();
  if (const auto refusal = gameBlocOf(*this).shouldPick(item)) {
    QuillmontGame& game = fieldGame(*this);
    game.showOverlay(*refusal);
    retry_ = game.loop().startTimer(kPickRetry, [this] { isPicking_ = false; });
    return;
  }
  take(item);
}

void PickupComponent::take(const PickableItem& item) {
  onPicked();
  removeFromParent();
  gameBlocOf(*this).add(game::Pick{item});
}

void PickupComponent::onRemove() {
  retry_.cancel();
}

}  // namespace qm::field

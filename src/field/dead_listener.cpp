/*
 * Subscribes to the visit's states through a child GameStateListener, so a state with negative
 * health pauses the game before the overlay is shown.
 */
#include "field/dead_listener.h"

#include <memory>

#include "field/game_bloc_provider.h"
#include "field/overlay_keys.h"
#include "field/quillmont_game.h"

namespace qm::field {

void DeadListener::onLoad() {
  add(std::make_unique<GameStateListener>([this](const GameState& s) { onState(s); }));
}

void DeadListener::onState(const GameState& state) {
  if (state.health >= 0) return;
  QuillmontGame& game = fieldGame(*this);
  game.pause();
  game.showOverlay(overlays::kDead);
}

}  // namespace qm::field

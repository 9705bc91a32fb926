/*
 * Connects field components to the visit's GameBloc by climbing to the nearest GameBlocProvider.
 */
#include "field/game_bloc_provider.h"

#include <cassert>

namespace qm::field {

GameBloc& gameBlocOf(const engine::Component& component) {
  const auto* provider = component.findAncestor<GameBlocProvider>();
  assert(provider && "a field component looked for the GameBloc outside the field's provider");
  return provider->bloc();
}

void GameStateListener::onMount() {
  // The lookup needs ancestors, so it waits for mounting; the callback captures this, and onRemove
  // cancels it.
  subscription_ = gameBlocOf(*this).listen([this](const GameState& state) { onState_(state); });
}

}  // namespace qm::field

#pragma once

#include <functional>

#include "field/game_bloc.h"
#include "platform/engine/component.h"

namespace qm::field {

// The parent of every component of the field: it offers the visit's GameBloc to all its
// descendants, which find it by searching their ancestors (gameBlocOf). It adds no transform, so
// its children are placed in world coordinates.
class GameBlocProvider final : public engine::Component {
 public:
  explicit GameBlocProvider(GameBloc& bloc) : bloc_(bloc) {}
  GameBloc& bloc() const { return bloc_; }

 private:
  GameBloc& bloc_;
};

// The GameBloc offered by the nearest ancestor of `component` that offers one. A field component
// asks only once it is in the tree; outside a provider it is a programming error.
GameBloc& gameBlocOf(const engine::Component& component);

// Follows the GameBloc of its ancestors while it is in the tree: `onState` hears every new state
// (each differs from the one before, since equal states are never emitted). The states arrive
// from the run loop, between frames.
class GameStateListener final : public engine::Component {
 public:
  explicit GameStateListener(std::function<void(const GameState&)> onState)
      : onState_(std::move(onState)) {}

  void onMount() override;
  void onRemove() override { subscription_.cancel(); }

 private:
  std::function<void(const GameState&)> onState_;
  Subscription subscription_;
};

}  // namespace qm::field

#pragma once

#include <optional>
#include <string>

#include "state/game_content.h"

namespace qm {

// The state of GlobalBloc: which screen the root shows, and the play-through in progress
// (absent on the title screen before a name is entered and after quitting).
struct GlobalState {
  GameStage stage = GameStage::cover;
  std::optional<GameContent> gameContent;

  friend bool operator==(const GlobalState&, const GlobalState&) = default;
  std::size_t hash() const;
  std::string toString() const;
};

}  // namespace qm

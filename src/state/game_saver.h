#pragma once

#include <cstdint>

#include "state/game_content.h"

namespace qm {

// Where GlobalBloc writes the play-through: the save slots, kept by the storage layer. Declared
// here so the state holder does not depend on how or where the slots are stored.
class GameSaver {
 public:
  virtual ~GameSaver() = default;

  // Stores `content` in slot `position`, replacing what was there; returns without waiting for
  // the durable write.
  virtual void saveGame(std::int64_t position, const GameContent& content) = 0;
};

}  // namespace qm

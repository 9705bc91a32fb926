#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "state/game_saver.h"

namespace qm {

// Failures show records in their text form rather than as raw bytes.
inline void PrintTo(const GameContent& content, std::ostream* os) {
  *os << content.toString();
}

// A GameSaver that keeps every save in memory, in call order, so a test sees each write the state
// holder makes and no file is involved.
class RecordingSaver final : public GameSaver {
 public:
  struct Save {
    std::int64_t position = 0;
    GameContent content{std::nullopt};

    friend bool operator==(const Save&, const Save&) = default;
    friend void PrintTo(const Save& save, std::ostream* os) {
      *os << "slot " << save.position << ": " << save.content.toString();
    }
  };

  void saveGame(std::int64_t position, const GameContent& content) override {
    saves.push_back(Save{position, content});
  }

  // What slot `position` holds: the last record saved there, or nothing.
  std::optional<GameContent> slot(std::int64_t position) const {
    for (auto it = saves.rbegin(); it != saves.rend(); ++it) {
      if (it->position == position) return it->content;
    }
    return std::nullopt;
  }

  // Every save so far, oldest first.
  std::vector<Save> saves;
};

}  // namespace qm

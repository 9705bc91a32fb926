#pragma once

#include <cstdint>
#include <string>

#include "state/game_content.h"

namespace qm::test {

// The record the crash test's child saves in `slot` on `day`: every field follows from the two,
// so the test can tell a whole record from a mix of two.
inline GameContent crashRecord(int slot, std::int64_t day) {
  GameContent c("Player " + std::to_string(slot) + " " + std::string(day % 7, '*'));
  c.difficulty = static_cast<Difficulty>(day % 3);
  c.hintShown = c.hintShown.with(GameStage::field, day % 2 == 0);
  c.builtTower = c.builtTower.with(day % 5, day % 1000);  // a tower height a game can reach
  c.blocks = c.blocks.with(slot, day * 3);
  c.stage = static_cast<GameStage>(day % 8);
  c.day = day;
  c.goods = c.goods.with(static_cast<allGoods>(day % 4), true);
  c.savePosition = slot;
  c.money = Money::cents(day * 25 + slot * 100);
  c.health = 1.0 / static_cast<double>(day + 1);
  return c;
}

}  // namespace qm::test

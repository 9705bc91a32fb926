#pragma once

#include <vector>

#include "state/game_content.h"
#include "state/goods.h"

namespace qm::shop {

// The goods of availableGoods() whose kind `game` does not own, in catalogue order.
std::vector<Goods> offeredGoods(const GameContent& game);

// True when `game` may buy `good`: it does not own it yet, and its savings cover the price (a
// price equal to the savings may be paid).
bool canBuy(const Goods& good, const GameContent& game);

}  // namespace qm::shop

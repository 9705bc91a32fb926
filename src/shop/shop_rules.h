#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/catalogue.h"
#include "state/game_content.h"
#include "state/goods.h"

namespace qm::shop {

// The goods of availableGoods() whose kind `game` does not own, in catalogue order.
std::vector<Goods> offeredGoods(const GameContent& game);

// True when `game` owns a good of `kind`.
bool owns(const GameContent& game, allGoods kind);

// True when `game` may buy `good`: it does not own it yet, and its savings cover the price (a
// price equal to the savings may be paid).
bool canBuy(const Goods& good, const GameContent& game);

// The refusals' words. TRANSLATORS: {good} is the name of a good of the shop ("Shoe").
inline constexpr const char* kAlreadyOwned = N_("You already own the {good}.");
// {price} is the good's price and {savings} the savings, as "$2.50".
inline constexpr const char* kTooDear = N_("You need {price}; you have {savings}");

// Why `game` may not buy `good`, in the shop's words ("You need $2.50; you have $1.90", "You
// already own the Shoe."); nothing when it may.
std::optional<std::string> refusal(const Goods& good, const GameContent& game);

// True when `game` owns every good the shop sells.
bool soldOut(const GameContent& game);

}  // namespace qm::shop

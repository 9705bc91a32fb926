/*
 * Works out what a play-through may still buy, from its owned goods and its money alone; nothing
 * is stored or changed here. canBuy is refusal turned round, so the two cannot disagree.
 */
#include "shop/shop_rules.h"

#include "platform/core/catalogue.h"

namespace qm::shop {

std::vector<Goods> offeredGoods(const GameContent& game) {
  std::vector<Goods> offered;
  for (const Goods& good : availableGoods()) {
    if (!owns(game, good.kind)) offered.push_back(good);
  }
  return offered;
}

bool owns(const GameContent& game, allGoods kind) {
  return game.goods.get(kind, false);
}

bool canBuy(const Goods& good, const GameContent& game) {
  return !refusal(good, game);
}

std::optional<std::string> refusal(const Goods& good, const GameContent& game) {
  // Ownership comes first, so an owned good is never called too dear.
  if (owns(game, good.kind)) return fmt(tr(kAlreadyOwned), {{"good", tr(good.name)}});
  if (good.price > game.money) {
    return fmt(tr(kTooDear), {{"price", good.price.text()}, {"savings", game.money.text()}});
  }
  return std::nullopt;
}

bool soldOut(const GameContent& game) {
  return offeredGoods(game).empty();
}

}  // namespace qm::shop

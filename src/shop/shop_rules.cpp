#include "shop/shop_rules.h"

namespace qm::shop {

std::vector<Goods> offeredGoods(const GameContent& game) {
  std::vector<Goods> offered;
  for (const Goods& good : availableGoods()) {
    if (!game.goods.get(good.kind, false)) offered.push_back(good);
  }
  return offered;
}

bool canBuy(const Goods& good, const GameContent& game) {
  return !game.goods.get(good.kind, false) && good.price <= game.money;
}

}  // namespace qm::shop

#include "state/goods.h"

#include "platform/core/text.h"

namespace qm {

std::string Goods::toString() const {
  return "Goods(name: " + name + ", image: " + image + ", description: " + description +
         ", price: " + shortestDouble(price) + ", kind: " + qm::toString(kind) + ")";
}

const std::vector<Goods>& availableGoods() {
  static const std::vector<Goods> goods = {
      {"Shoe", "shoe", "An old shoe. Increase your speed", 2.5, allGoods::Shoe},
      {"Jacket", "jacket", "Protect you from the damage", 5.0, allGoods::Jacket},
      {"Phone", "phone", "You can know where the building is.", 5.0, allGoods::Phone},
      {"Basket", "basket", "Increase you maximum loading", 2.0, allGoods::Basket},
  };
  return goods;
}

}  // namespace qm

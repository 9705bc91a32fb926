#include "state/goods.h"

#include "platform/core/text.h"

namespace qm {

std::string Goods::toString() const {
  return "Goods(name: " + name + ", image: " + image + ", description: " + description +
         ", price: " + shortestDouble(price.dollars()) + ", kind: " + qm::toString(kind) + ")";
}

const std::vector<Goods>& availableGoods() {
  static const std::vector<Goods> goods = {
      {"Shoe", "shoe", "An old shoe. Increase your speed", Money::cents(250), allGoods::Shoe},
      {"Jacket", "jacket", "Protect you from the damage", dollarsOf(5), allGoods::Jacket},
      {"Phone", "phone", "You can know where the building is.", dollarsOf(5), allGoods::Phone},
      {"Basket", "basket", "Increase you maximum loading", dollarsOf(2), allGoods::Basket},
  };
  return goods;
}

}  // namespace qm

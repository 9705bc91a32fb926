/*
 * Prints shop entries and holds the fixed catalogue.
 */
#include "state/goods.h"

#include "platform/core/catalogue.h"
#include "platform/core/text.h"

namespace qm {

std::string Goods::toString() const {
  return "Goods(name: " + name + ", image: " + image + ", description: " + description +
         ", price: " + shortestDouble(price.dollars()) + ", kind: " + qm::toString(kind) + ")";
}

const std::vector<Goods>& availableGoods() {
  // N_ marks texts for translation without translating them, so the list does not depend on the
  // language at the first call. The shoe's price is in cents because dollarsOf takes whole
  // dollars.
  static const std::vector<Goods> goods = {
      {N_("Shoe"), "shoe", N_("An old shoe. Increases your speed."), Money::cents(250),
       allGoods::Shoe},
      {N_("Jacket"), "jacket", N_("Protects you from damage."), dollarsOf(5), allGoods::Jacket},
      {N_("Phone"), "phone", N_("Lets you know where the building blocks are."), dollarsOf(5),
       allGoods::Phone},
      {N_("Basket"), "basket", N_("Increases your maximum load."), dollarsOf(2), allGoods::Basket},
  };
  return goods;
}

}  // namespace qm

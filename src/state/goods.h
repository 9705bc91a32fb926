#pragma once

#include <string>
#include <vector>

#include "state/enums.h"
#include "state/money.h"

namespace qm {

// One entry of the shop.
struct Goods {
  std::string name;                // title shown in the shop
  std::string image;               // the shop shows "assets/images/" + image + ".png"
  std::string description;         // one line shown in the shop
  Money price{};                   // what the shop asks
  allGoods kind = allGoods::Shoe;  // the entry of GameContent::goods a purchase sets

  friend bool operator==(const Goods&, const Goods&) = default;
  std::string toString() const;
};

// The shop's catalogue, in the order the shop lists it. Built once, never changed.
const std::vector<Goods>& availableGoods();

}  // namespace qm

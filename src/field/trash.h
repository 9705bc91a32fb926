#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/geometry.h"
#include "state/money.h"

namespace qm::field {

// One kind of sellable trash lying in the field.
struct Trash {
  std::string image;        // picture base name: the field draws image + ".png"
  std::string description;  // shown for a picked piece
  // Weight and price of one piece, evaluated anew for every pickup (some kinds vary).
  std::function<double()> weight;
  std::function<Money()> price;
  engine::Vec2 size;  // on-screen size of a piece: a size constant of cVectors
};

// The four kinds, in catalogue order: wood, bag, bottle, can. Built on first use, with the size
// constants as they are then (cVectors), and never changed afterwards.
const std::vector<Trash>& availableTrashs();

// `value` rounded to two decimals: formatted with two fixed decimals and read back.
double roundToCents(double value);

}  // namespace qm::field

#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "field/field_scale.h"
#include "platform/core/random.h"
#include "platform/engine/geometry.h"
#include "state/money.h"

namespace qm::field {

// One kind of sellable trash lying in the field.
struct Trash {
  std::string image;        // picture base name: the field draws image + ".png"
  std::string description;  // shown for a picked piece
  // Weight and price of one piece, evaluated anew for every pickup (some kinds vary), drawing
  // from the generator they are handed (the field world's).
  std::function<double(Random&)> weight;
  std::function<Money(Random&)> price;
  engine::Vec2 size;  // on-screen size of a piece: a square size of the visit's scale
};

// The picture base names of the four kinds, in catalogue order, for what needs the pictures
// before any field has its size.
inline constexpr std::array<const char*, 4> kTrashImages = {"wood", "bag", "bottle", "can"};

// The four kinds, in catalogue order: wood, bag, bottle, can, sized at `scale`. The field world
// builds it once per visit, when it has its scale (QuillmontGame::trashKinds).
std::vector<Trash> availableTrashs(const FieldScale& scale);

// `value` rounded to two decimals: formatted with two fixed decimals and read back.
double roundToCents(double value);

}  // namespace qm::field

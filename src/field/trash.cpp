/*
 * Builds the trash catalogue, in which weight and price are functions, so that a varying kind can
 * draw new values for each piece.
 */
#include "field/trash.h"

#include <string>

#include "field/draws.h"
#include "platform/core/catalogue.h"
#include "platform/core/text.h"

namespace qm::field {

std::vector<Trash> availableTrashs(const FieldScale& scale) {
  // Takes no draw from the generator, and holds its value by copy because the function outlives
  // this call.
  auto fixed = [](double value) { return [value](Random&) { return value; }; };
  auto costs = [](std::int64_t cents) { return [cents](Random&) { return Money::cents(cents); }; };
  // A bag's weight and price are independent draws.
  auto bagWeight = [](Random& random) { return roundToCents(2 + 2 * uniformUnit(random)); };
  // A draw of 0.5 gives 0.2 + 0.3 = 0.50 dollars.
  auto bagPrice = [](Random& random) {
    return Money::fromDollars(0.2 + 0.6 * uniformUnit(random));
  };
  return {
      {kTrashImages[0], N_("A piece of mouldy wood"), fixed(1.5), costs(40), scale.v64()},
      {kTrashImages[1], N_("A bag of trash"), bagWeight, bagPrice, scale.v96()},
      {kTrashImages[2], N_("A beer bottle. No beer inside."), fixed(1.0), costs(30), scale.v64()},
      {kTrashImages[3], N_("A coke can."), fixed(0.7), costs(30), scale.v48()},
  };
}

double roundToCents(double value) {
  // Going through text, 2.34567 becomes "2.35" and then the double nearest to 2.35.
  return std::stod(twoDecimals(value));
}

}  // namespace qm::field

#include "field/trash.h"

#include <random>
#include <string>

#include "field/vectors.h"
#include "platform/core/random.h"
#include "platform/core/text.h"

namespace qm::field {

namespace {

// A fresh uniform draw from [0, 1).
double unit() {
  return std::uniform_real_distribution<double>(0, 1)(defaultRandom());
}

std::vector<Trash> makeCatalogue() {
  auto fixed = [](double value) { return [value] { return value; }; };
  auto costs = [](std::int64_t cents) { return [cents] { return Money::cents(cents); }; };
  return {
      {"wood", "A piece of mouldy wood", fixed(1.5), costs(40), cVectors::v64()},
      {"bag", "A bag of trash", [] { return roundToCents(2 + 2 * unit()); },
       [] { return Money::fromDollars(0.2 + 0.6 * unit()); }, cVectors::v96()},
      {"bottle", "A beer bottle. No beer inside.", fixed(1.0), costs(30), cVectors::v64()},
      {"can", "A coke can.", fixed(0.7), costs(30), cVectors::v48()},
  };
}

}  // namespace

const std::vector<Trash>& availableTrashs() {
  static std::vector<Trash> catalogue;
  static int builtFor = -1;
  // Built once per set of size constants: only tests ever make the constants start over.
  if (builtFor != cVectors::generation()) {
    catalogue = makeCatalogue();
    builtFor = cVectors::generation();
  }
  return catalogue;
}

double roundToCents(double value) {
  return std::stod(twoDecimals(value));
}

}  // namespace qm::field

/*
 * Converts dollars to cents and writes amounts as text.
 */
#include "state/money.h"

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <ostream>

namespace qm {

Money Money::fromDollars(double dollars) {
  assert(std::isfinite(dollars) && std::abs(dollars) <= 1e15 &&
         "Money::fromDollars: not an amount of money");
  // Rounded, as a bare cast truncates: 0.29 * 100 is slightly below 29 and would become 28.
  return Money(static_cast<std::int64_t>(std::llround(dollars * 100)));
}

std::string Money::text() const {
  // The remainder of a negative number is negative, so the digits come from the magnitude: -205
  // gives 2 and "05", hence -$2.05.
  const std::int64_t magnitude = cents_ < 0 ? -cents_ : cents_;
  std::string fraction = std::to_string(magnitude % 100);
  if (fraction.size() < 2) fraction.insert(0, "0");
  return std::string(cents_ < 0 ? "-$" : "$") + std::to_string(magnitude / 100) + "." + fraction;
}

std::ostream& operator<<(std::ostream& out, Money money) {
  return out << money.text();
}

}  // namespace qm

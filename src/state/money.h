#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace qm {

// An amount of money in whole cents. Every sum, comparison and shown amount in the game goes
// through it, so a balance of exactly nothing is exactly nothing: dollars as a floating-point
// number would make $0.80 + $1.20 − $2 a little below zero and end a play-through that can pay.
// Saves keep dollars as a floating-point number; they are converted at the record's edge only.
class Money {
 public:
  constexpr Money() = default;
  static constexpr Money cents(std::int64_t cents) { return Money(cents); }
  // `dollars` rounded to the nearest cent (halves away from zero): 0.7999999999999998 is 80
  // cents. `dollars` must be finite and within ±10^15.
  static Money fromDollars(double dollars);

  constexpr std::int64_t inCents() const { return cents_; }
  // The amount as a floating-point number of dollars, as saves hold it.
  double dollars() const { return static_cast<double>(cents_) / 100; }

  // "$5.00", "-$0.43": two decimals, the sign before the dollar.
  std::string text() const;

  friend constexpr Money operator+(Money a, Money b) { return Money(a.cents_ + b.cents_); }
  friend constexpr Money operator-(Money a, Money b) { return Money(a.cents_ - b.cents_); }
  friend constexpr Money operator-(Money a) { return Money(-a.cents_); }
  constexpr Money& operator+=(Money o) { return *this = *this + o; }
  constexpr Money& operator-=(Money o) { return *this = *this - o; }
  friend constexpr auto operator<=>(Money, Money) = default;

 private:
  constexpr explicit Money(std::int64_t cents) : cents_(cents) {}

  std::int64_t cents_ = 0;
};

// Writes text(), for test messages.
std::ostream& operator<<(std::ostream& out, Money money);

// Whole dollars, for the catalogue's prices: dollarsOf(5) is $5.00.
constexpr Money dollarsOf(std::int64_t dollars) {
  return Money::cents(dollars * 100);
}

}  // namespace qm

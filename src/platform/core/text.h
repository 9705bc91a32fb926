#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qm {

// The shortest decimal that reads back as `value`, with at least one digit after the point:
// 5 -> "5.0", 2.5 -> "2.5", 0.1 + 0.2 -> "0.30000000000000004". Records and shop prices use it.
std::string shortestDouble(double value);
// `value` with exactly two decimals: 5 -> "5.00". Savings and day amounts use it.
std::string twoDecimals(double value);
// "null" when absent, else the text given.
std::string orNull(const std::optional<std::string>& text);

// Hash combining for records.
inline std::size_t hashCombine(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace qm

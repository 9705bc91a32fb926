/*
 * Formats doubles and optional strings as text.
 */
#include "platform/core/text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace qm {

std::string shortestDouble(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, end);
  // std::to_chars writes 5 as "5", so ".0" is added; text that already has an exponent, such as
  // "1e+30", stays as it is.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

std::string twoDecimals(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

std::string orNull(const std::optional<std::string>& text) {
  return text ? *text : "null";
}

}  // namespace qm

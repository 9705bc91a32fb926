/*
 * Reads, checks, repairs and writes UTF-8 by code point. decodeAt alone decides what is valid;
 * isValid, repaired and nextBoundary advance by the length it returns, which is at least 1 even
 * for bad input, so the loops always move on. previousBoundary does not decode: it steps back over
 * continuation bytes, which is why it needs valid text.
 */
#include "platform/core/utf8.h"

namespace qm::utf8 {

namespace {

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

Decoded decodeAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1, true};

  // The length a lead byte announces, and the range its second byte must fall in: that range is
  // what rules out overlong forms (E0, F0), surrogates (ED) and values past U+10FFFF (F4).
  std::size_t length = 0;
  char32_t value = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {};  // a continuation byte where a character should start, C0, C1 or F5 to FF
  }

  std::size_t taken = 1;
  while (taken < length) {
    // Text that ends inside a sequence is invalid as a whole: E2 82 at the end gives one
    // replacement of length 2.
    if (at + taken >= text.size()) return {kReplacement, taken, false};
    const unsigned char next = byte(at + taken);
    const bool inRange = taken == 1 ? (next >= low && next <= high) : isContinuation(next);
    // The offending byte is not counted, since it may start a character itself: E2 41 gives a
    // replacement of length 1, and 41 is then read as "A".
    if (!inRange) return {kReplacement, taken, false};
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    value = (value << 6) | (next & 0x3F);
    ++taken;
  }
  return {value, length, true};
}

bool isValid(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = decodeAt(text, i);
    if (!d.valid) return false;
    i += d.length;
  }
  return true;
}

void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string repaired(std::string_view text) {
  std::string out;
  // Only a first estimate: a single bad byte grows to the three bytes of U+FFFD, so the result can
  // be longer than the input.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = decodeAt(text, i);
    if (d.valid) {
      out.append(text.substr(i, d.length));
    } else {
      append(out, kReplacement);
    }
    i += d.length;
  }
  return out;
}

std::size_t previousBoundary(std::string_view text, std::size_t at) {
  if (at == 0) return 0;
  // Starts one byte back, so an `at` already on a boundary still moves to the character before it.
  std::size_t p = at - 1;
  while (p > 0 && isContinuation(static_cast<unsigned char>(text[p]))) --p;
  return p;
}

std::size_t nextBoundary(std::string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  return at + decodeAt(text, at).length;
}

bool isInvisibleControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

}  // namespace qm::utf8

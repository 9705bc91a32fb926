#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qm::utf8 {

// Text the game keeps (names in the save slots, what a text field holds) is strict UTF-8 as
// RFC 3629 defines it: no overlong forms, no surrogates, nothing above U+10FFFF. These helpers
// check it, repair it and walk it one code point at a time.

// What replaces a byte sequence that is not UTF-8: U+FFFD REPLACEMENT CHARACTER.
inline constexpr char32_t kReplacement = 0xFFFD;

// True when `text` is strict UTF-8.
bool isValid(std::string_view text);

// One code point read from the front of some bytes: its value, and how many bytes it took. A
// sequence that is not UTF-8 reads as kReplacement over its longest prefix that could have begun
// a valid sequence (at least one byte), as Unicode recommends, so one bad byte costs one character.
struct Decoded {
  char32_t codePoint = kReplacement;
  std::size_t length = 1;
  bool valid = false;
};
// Decodes the code point that starts at `at`, which must be inside `text`.
Decoded decodeAt(std::string_view text, std::size_t at);

// Appends `codePoint` (a Unicode scalar value) as UTF-8.
void append(std::string& out, char32_t codePoint);

// `text` with every sequence that is not UTF-8 replaced by U+FFFD.
std::string repaired(std::string_view text);

// The start of the code point before `at` (0 at the start). `text` must be valid UTF-8.
std::size_t previousBoundary(std::string_view text, std::size_t at);
// The end of the code point that starts at `at` (text.size() at the end).
std::size_t nextBoundary(std::string_view text, std::size_t at);

// True for code points that change how a line reads without being seen: C0 and C1 controls,
// DEL, and the bidirectional embeddings, overrides and isolates (U+202A to U+202E, U+2066 to
// U+2069), with which a name could make the text after it run backwards.
bool isInvisibleControl(char32_t codePoint);

}  // namespace qm::utf8

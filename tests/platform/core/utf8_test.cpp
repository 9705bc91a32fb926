/*
 * Checks how utf8 repairs, validates and steps through text and how it classifies control
 * characters. Repair and validation are tested on one table, so they cannot disagree about which
 * input is good. Stepping is checked on a string holding one, three and four byte characters,
 * classification on the edges of each range.
 */
#include "platform/core/utf8.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

struct RepairCase {
  const char* what;
  std::string input;
  std::string repaired;
};

TEST(Utf8, RepairReplacesEachBadSequenceWithOneReplacementCharacter) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  // Some literals are split because a hex escape takes in every hex digit after it: \x80 followed
  // directly by b would be read as one escape.
  const RepairCase cases[] = {
      {"plain ASCII", "Ann", "Ann"},
      {"euro, CJK and an emoji stay", "\xE2\x82\xAC\xE5\xB1\xB1\xF0\x9F\x98\x80",
       "\xE2\x82\xAC\xE5\xB1\xB1\xF0\x9F\x98\x80"},
      {"a UTF-16 byte order mark read as bytes",
       "\xFF\xFE"
       "A",
       r + r + "A"},
      {"a lone surrogate",
       "a\xED\xA0\x80"
       "b",
       "a" + r + r + r + "b"},
      {"an overlong slash", "\xC0\xAF", r + r},
      {"an overlong three-byte form", "\xE0\x80\xAF", r + r + r},
      {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"a euro cut after two bytes", "\xE2\x82", r},
      {"an emoji cut after three bytes, then text", "\xF0\x9F\x98x", r + "x"},
      {"a stray continuation byte", "a\x80", "a" + r},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(utf8::repaired(c.input), c.repaired);
    EXPECT_TRUE(utf8::isValid(utf8::repaired(c.input)));
    // Input counts as valid exactly when repair leaves it unchanged.
    EXPECT_EQ(utf8::isValid(c.input), c.input == c.repaired);
  }
}

TEST(Utf8, BoundariesStepOverWholeCodePoints) {
  const std::string text =
      "a\xE2\x82\xAC\xF0\x9F\x98\x80"
      "b";  // a € 😀 b
  // The characters start at bytes 0, 1, 4 and 8 and the length is 9; stepping past either end
  // stays put.
  EXPECT_EQ(utf8::nextBoundary(text, 0), 1u);
  EXPECT_EQ(utf8::nextBoundary(text, 1), 4u);
  EXPECT_EQ(utf8::nextBoundary(text, 4), 8u);
  EXPECT_EQ(utf8::nextBoundary(text, 9), 9u);
  EXPECT_EQ(utf8::previousBoundary(text, 9), 8u);
  EXPECT_EQ(utf8::previousBoundary(text, 8), 4u);
  EXPECT_EQ(utf8::previousBoundary(text, 4), 1u);
  EXPECT_EQ(utf8::previousBoundary(text, 0), 0u);
}

TEST(Utf8, InvisibleControlsAreTheControlsAndTheBidirectionalOverrides) {
  for (char32_t c : {0x00, 0x0A, 0x1B, 0x7F, 0x85, 0x9B, 0x202A, 0x202E, 0x2066, 0x2069}) {
    EXPECT_TRUE(utf8::isInvisibleControl(c)) << std::hex << static_cast<unsigned>(c);
  }
  // Near misses: 0x2029 and 0x202F enclose one bidirectional range, 0x2065 and 0x206A the other.
  for (char32_t c : {0x20, 0x41, 0xA0, 0xE9, 0x2029, 0x202F, 0x2065, 0x206A, 0xFFFD}) {
    EXPECT_FALSE(utf8::isInvisibleControl(c)) << std::hex << static_cast<unsigned>(c);
  }
}

}  // namespace
}  // namespace qm

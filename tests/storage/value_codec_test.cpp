/*
 * Pins the byte format of stored values and keys from both sides: what the writer produces, what
 * the reader accepts, and the message left behind when input is refused. The two helpers pass a
 * value through the codec from test::gameCodec(), so a round trip is encode followed by decode,
 * while malformed input is spelled out byte by byte. Several tests compare exact bytes, so a
 * changed type code or count width fails here even if reader and writer still agree with each
 * other.
 */
#include "storage/value_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "storage_test_support.h"

namespace qm {
namespace {

using test::ByteBuilder;
using test::Bytes;

// Gives nullopt either when the reader refuses or when it accepts but leaves bytes over. The
// message is copied before the check for leftovers, so leftover bytes add no message of their own.
std::optional<Value> decode(const Bytes& bytes, std::string* error = nullptr) {
  ByteReader in(bytes);
  auto value = test::gameCodec()->readValue(in);
  if (error) *error = in.error();
  if (value && !in.atEnd()) return std::nullopt;  // every test value fills its bytes exactly
  return value;
}

// Does not ask writer.readable(), so a refused value would go unnoticed here. The test of writer
// refusals drives a ByteWriter itself for that reason.
Bytes encode(const Value& value) {
  Bytes out;
  ByteWriter writer(out);
  test::gameCodec()->writeValue(value, writer);
  return out;
}

TEST(ValueCodecTest, IntegerTwoIsStoredAsDoubleTwoUnderCodeOne) {
  // Nine bytes in all: the type code, then the eight bytes of the double.
  EXPECT_EQ(encode(Value::integer(2)), ByteBuilder().u8(1).f64(2.0).bytes);
  auto back = decode(ByteBuilder().u8(1).f64(2.0).bytes);
  ASSERT_TRUE(back && back->as<std::int64_t>());
  EXPECT_EQ(*back->as<std::int64_t>(), 2);
}

TEST(ValueCodecTest, IntegersReadBackByTruncation) {
  // -2.7 gives -2, so the fraction is cut towards zero; rounding down would give -3. The last case
  // is 2^53, up to which every whole number has an exact double.
  struct Case {
    double stored;
    std::int64_t read;
  } cases[] = {{2.7, 2}, {-2.7, -2}, {0.0, 0}, {-0.0, 0}, {9007199254740992.0, 9007199254740992}};
  for (const auto& c : cases) {
    auto v = decode(ByteBuilder().u8(1).f64(c.stored).bytes);
    ASSERT_TRUE(v && v->as<std::int64_t>()) << c.stored;
    EXPECT_EQ(*v->as<std::int64_t>(), c.read) << c.stored;
  }
}

TEST(ValueCodecTest, IntegerThatNamesNoInt64IsRefused) {
  // 9223372036854775808.0 is 2^63, one more than the largest int64. Converting NaN or an
  // out-of-range double to an integer is undefined in C++, so the range has to be checked before
  // the conversion, not after.
  for (double stored :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), 9223372036854775808.0, -1e300}) {
    std::string error;
    EXPECT_FALSE(decode(ByteBuilder().u8(1).f64(stored).bytes, &error)) << stored;
    EXPECT_NE(error.find("integer"), std::string::npos) << error;
  }
  // The lowest int64 is a double exactly and stays readable.
  auto lowest = decode(ByteBuilder().u8(1).f64(-9223372036854775808.0).bytes);
  ASSERT_TRUE(lowest && lowest->as<std::int64_t>());
  EXPECT_EQ(*lowest->as<std::int64_t>(), std::numeric_limits<std::int64_t>::min());
}

TEST(ValueCodecTest, FlagReadsAnyNonZeroByteAsTrue) {
  struct Case {
    std::uint8_t byte;
    bool read;
  } cases[] = {{0, false}, {1, true}, {2, true}, {0xFF, true}};
  for (const auto& c : cases) {
    auto v = decode({3, c.byte});
    ASSERT_TRUE(v && v->as<bool>());
    EXPECT_EQ(*v->as<bool>(), c.read) << int(c.byte);
  }
  // Reading is more lenient than writing: true is written as 1, so a flag read from byte 2 does
  // not get its old byte back when saved again.
  EXPECT_EQ(encode(Value::flag(true)), (Bytes{3, 1}));
}

TEST(ValueCodecTest, ScalarsRoundTrip) {
  auto text = decode(encode(Value::text("Zoë 🏗")));
  ASSERT_TRUE(text && text->as<std::string>());
  EXPECT_EQ(*text->as<std::string>(), "Zoë 🏗");
  auto number = decode(encode(Value::floatingPoint(0.1 + 0.2)));
  ASSERT_TRUE(number && number->as<double>());
  // Compared exactly on purpose: 0.1 + 0.2 is 0.30000000000000004, so a detour through rounded
  // decimal text would show up.
  EXPECT_EQ(*number->as<double>(), 0.1 + 0.2);
  EXPECT_EQ(encode(Value::null()), Bytes{0});
  EXPECT_TRUE(decode({0})->isNull());
}

TEST(ValueCodecTest, MalformedUtf8IsRefused) {
  const Bytes cases[] = {
      {0xFF},                    // never valid
      {0x80},                    // continuation byte with no lead
      {0xC3},                    // sequence cut short
      {0xC0, 0xAF},              // overlong "/"
      {0xE0, 0x80, 0xAF},        // overlong, three bytes
      {0xED, 0xA0, 0x80},        // UTF-16 surrogate U+D800
      {0xF4, 0x90, 0x80, 0x80},  // above U+10FFFF
      {'a', 0xE2, 0x82},         // cut short after valid text
  };
  for (const auto& bad : cases) {
    std::string error;
    // The count matches the text's real size. Otherwise the reader could fail for running out of
    // data and the UTF-8 check would not be tested.
    EXPECT_FALSE(decode(
        ByteBuilder().u8(4).u32(static_cast<std::uint32_t>(bad.size())).raw(bad).bytes, &error));
    EXPECT_NE(error.find("UTF-8"), std::string::npos) << error;
  }
  // The largest code point and a four-byte emoji are fine.
  EXPECT_TRUE(decode(ByteBuilder().u8(4).u32(4).raw({0xF4, 0x8F, 0xBF, 0xBF}).bytes));
}

TEST(ValueCodecTest, MapKeepsFileOrderAndNestedTypes) {
  // The keys 3, 1 and "k" are neither sorted nor of one type, so a reader or writer that ordered
  // entries by key would be caught.
  Value::Map entries;
  entries.push_back({Value::integer(3), Value::text("c")});
  entries.push_back({Value::integer(1), Value::flag(false)});
  entries.push_back({Value::text("k"), Value::record(kGameStageTypeId, GameStage::tower)});
  const Bytes bytes = encode(Value::map(entries));
  EXPECT_EQ(bytes[0], 11);
  auto back = decode(bytes);
  ASSERT_TRUE(back && back->as<Value::Map>());
  const auto& m = *back->as<Value::Map>();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(*m[0].key.as<std::int64_t>(), 3);
  EXPECT_EQ(*m[1].key.as<std::int64_t>(), 1);
  EXPECT_EQ(*m[2].value.recordOf<GameStage>(kGameStageTypeId), GameStage::tower);
}

TEST(ValueCodecTest, CodesWithoutReaderFail) {
  // Lists, dates and big integers belong to the format but have no reader here; neither do the
  // codes in between nor record types nobody registered.
  for (int code : {5, 6, 7, 8, 9, 10, 12, 13, 16, 17, 18, 31, 32, 37, 255}) {
    std::string error;
    // Eight zero bytes follow the code, so the refusal comes from the code itself and not from
    // missing data.
    EXPECT_FALSE(decode({static_cast<std::uint8_t>(code), 0, 0, 0, 0, 0, 0, 0, 0}, &error)) << code;
    EXPECT_EQ(error, "no reader for type code " + std::to_string(code));
  }
}

TEST(ValueCodecTest, DataEndingInsideAValueFails) {
  // Counts are four bytes, low byte first: {4, 5, 0, 0, 0, 'a', 'b'} promises 5 bytes of text and
  // has 2. In the two-entry map the last two zeros are a null key and a null value, so the data
  // ends where the second key should start.
  const Bytes cases[] = {
      {},                            // no type code
      {1, 0, 0, 0, 0, 0, 0, 0},      // integer one byte short
      {2, 0},                        // double cut
      {3},                           // flag without its byte
      {4, 5, 0, 0, 0, 'a', 'b'},     // text shorter than its count
      {4, 0xFF, 0xFF, 0xFF, 0xFF},   // text count far beyond the data
      {11, 2, 0, 0, 0, 0, 0},        // map promises two entries, holds one
      {11, 0xFF, 0xFF, 0xFF, 0xFF},  // map count far beyond the data
      {35},                          // stage without its byte
  };
  for (const auto& bytes : cases) {
    std::string error;
    EXPECT_FALSE(decode(bytes, &error)) << ::testing::PrintToString(bytes);
    EXPECT_EQ(error, "the data ends early") << ::testing::PrintToString(bytes);
  }
}

TEST(ValueCodecTest, DeepNestingIsRefusedNotRecursedInto) {
  // Each level takes six bytes: code 11, a count of 1 in four bytes, and a null key. The final
  // zero is the innermost value, so depth 2 makes 13 bytes.
  auto nested = [](int depth) {
    ByteBuilder b;
    for (int i = 0; i < depth; ++i) b.u8(11).u32(1).u8(0);  // {null: {null: ...
    b.u8(0);
    return b.bytes;
  };
  EXPECT_TRUE(decode(nested(ValueCodec::kMaxNesting)));
  std::string error;
  EXPECT_FALSE(decode(nested(ValueCodec::kMaxNesting + 1), &error));
  EXPECT_EQ(error, "values are nested too deeply");
  // The input is complete and well formed, 600001 bytes of it, so only the depth limit can stop
  // the reader. Without it, one call per level could exhaust the stack.
  EXPECT_FALSE(decode(nested(100000)));
}

TEST(ValueCodecTest, WriterRefusesExactlyWhatTheReaderRefuses) {
  // Whatever the writer lets through must decode, and whatever it refuses must not: the store
  // relies on the first to never write a frame it cannot read back.
  auto nested = [](int depth) {
    // Builds from the inside out: each round wraps the value so far in a new one-entry map.
    Value v = Value::integer(1);
    for (int i = 0; i < depth; ++i) v = Value::map({{Value::integer(i), v}});
    return v;
  };
  GameContent badName = test::sampleGame("Jo\xE2\x82");
  GameContent lastDay = test::sampleGame("Ann");
  // As a double, 2^63 - 1 rounds up to 2^63, which the reader refuses. 2^62 below is a power of
  // two and therefore exact.
  lastDay.day = std::numeric_limits<std::int64_t>::max();
  GameContent lastExactDay = test::sampleGame("Ann");
  lastExactDay.day = std::int64_t{1} << 62;
  // Just below 2^63 doubles lie 1024 apart. The maximum less 1023 is 2^63 - 1024, which is exact,
  // while the maximum itself rounds to 2^63.
  const struct {
    const char* what;
    Value value;
    bool readable;
  } cases[] = {
      {"a text", Value::text("Zo\xC3\xAB"), true},
      {"a text that is not UTF-8", Value::text("\xFF\xFE"), false},
      {"a lone surrogate as a map key", Value::map({{Value::text("\xED\xA0\x80"), Value::null()}}),
       false},
      {"the largest integer a double holds below 2^63",
       Value::integer(std::numeric_limits<std::int64_t>::max() - 1023), true},
      {"an integer that rounds to 2^63", Value::integer(std::numeric_limits<std::int64_t>::max()),
       false},
      {"the lowest integer", Value::integer(std::numeric_limits<std::int64_t>::min()), true},
      {"maps nested to the limit", nested(ValueCodec::kMaxNesting), true},
      {"maps nested past the limit", nested(ValueCodec::kMaxNesting + 1), false},
      {"a record whose name is not UTF-8", gameContentValue(badName), false},
      {"a record on the last day", gameContentValue(lastDay), false},
      {"a record on day 2^62", gameContentValue(lastExactDay), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes;
    ByteWriter writer(bytes);
    // Bytes come out for a refused value too, which lets the reader judge the very same data and
    // give its own reason.
    test::gameCodec()->writeValue(c.value, writer);
    EXPECT_EQ(writer.readable(), c.readable) << writer.refusal();
    std::string error;
    EXPECT_EQ(decode(bytes, &error).has_value(), c.readable) << error;
    if (!c.readable) {
      EXPECT_EQ(writer.refusal(), error);
    }
  }
}

TEST(ValueCodecTest, KeysRoundTripAndUnknownKindFails) {
  // The text length is a single byte, so 255 characters is the longest text that fits.
  for (const Key& key : {Key{std::uint32_t{0}}, Key{std::uint32_t{0xFFFFFFFF}},
                         Key{std::string("0")}, Key{std::string(255, 'x')}, Key{std::string()}}) {
    Bytes bytes;
    ByteWriter out(bytes);
    ValueCodec::writeKey(key, out);
    ByteReader in(bytes);
    auto back = ValueCodec::readKey(in);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, key);
    EXPECT_TRUE(in.atEnd());
  }
  Bytes slotZero;
  ByteWriter out(slotZero);
  ValueCodec::writeKey(Key{std::string("0")}, out);
  // The kind, 1 for text, then the length, then the characters.
  EXPECT_EQ(slotZero, (Bytes{1, 1, '0'}));

  for (std::uint8_t kind : {2, 3, 0x80, 0xFF}) {
    Bytes bytes{kind, 1, '0'};
    ByteReader in(bytes);
    EXPECT_FALSE(ValueCodec::readKey(in));
    EXPECT_EQ(in.error(), "unknown key kind " + std::to_string(kind));
  }
  // Kind and length are right here, so only the invalid byte 0xFF can cause the refusal: key text
  // is held to UTF-8 just as value text is.
  Bytes badText{1, 1, 0xFF};
  ByteReader in(badText);
  EXPECT_FALSE(ValueCodec::readKey(in));
}

}  // namespace
}  // namespace qm

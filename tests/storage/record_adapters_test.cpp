/*
 * Pins down the byte layout of a stored game record and how forgivingly it is read back. Helpers
 * build records from lists of numbered fields, so a test can drop, add or replace one field,
 * encode the list and decode it through the same codec. A missing required field, a wrong type or
 * data that ends early must fail with an exact message, whereas a value of the right type but out
 * of range, or an enum byte without a member, must still load. The field list of a new game is the
 * usual starting point, so the tests depend on its contents and order.
 */
#include "storage/record_adapters.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>

#include "storage_test_support.h"

namespace qm {
namespace {

using test::ByteBuilder;
using test::Bytes;

using Fields = std::vector<std::pair<std::uint8_t, Value>>;

// Encodes through the same codec the reader side uses, type code first, so the result can be
// nested inside a hand-built record as well as decoded on its own.
Bytes encode(const Value& value) {
  Bytes out;
  ByteWriter writer(out);
  test::gameCodec()->writeValue(value, writer);
  return out;
}

// A GameContent value (code 33) holding exactly `fields`, in the order given.
Bytes recordBytes(const Fields& fields) {
  // Writes the header by hand and bypasses the record writer, which is what lets a test leave out,
  // reorder or invent fields. The count takes a single byte, so a list must stay within 255
  // fields.
  ByteBuilder b;
  b.u8(33).u8(static_cast<std::uint8_t>(fields.size()));
  for (const auto& [number, value] : fields) b.u8(number).raw(encode(value));
  return b.bytes;
}

Value stage(GameStage s) {
  return Value::record(kGameStageTypeId, s);
}
Value good(allGoods g) {
  return Value::record(kAllGoodsTypeId, g);
}
Value intMap(std::initializer_list<std::pair<std::int64_t, std::int64_t>> entries) {
  // The entries are appended one by one, so the map keeps the order given here. Tests that compare
  // text output rely on that.
  Value::Map m;
  for (auto [k, v] : entries) m.push_back({Value::integer(k), Value::integer(v)});
  return Value::map(m);
}

// The fields of a new game called "Ann", as the writer lays them out.
Fields newGameFields() {
  // The order of the entries matters in the maps below too: it is the order in which the writer
  // emits them, not the order of the enum bytes. The goods, for instance, go out as bytes 3, 1, 2,
  // 0.
  Value::Map hints{{stage(GameStage::field), Value::flag(false)},
                   {stage(GameStage::tower), Value::flag(false)},
                   {stage(GameStage::shop), Value::flag(false)}};
  Value::Map goods{{good(allGoods::Basket), Value::flag(false)},
                   {good(allGoods::Jacket), Value::flag(false)},
                   {good(allGoods::Phone), Value::flag(false)},
                   {good(allGoods::Shoe), Value::flag(false)}};
  // Simple values come first and the four maps last, so the numbers run 0, 1, 5, 6, 8, 9, 10, 2,
  // 3, 4, 7. Tests that compute byte offsets or insert at an index count on this order.
  return {{0, Value::text("Ann")},
          {1, Value::null()},
          {5, stage(GameStage::introduction)},
          {6, Value::integer(1)},
          {8, Value::null()},
          {9, Value::floatingPoint(5.0)},
          {10, Value::floatingPoint(1.0)},
          {2, Value::map(hints)},
          {3, intMap({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}})},
          {4, intMap({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}})},
          {7, Value::map(goods)}};
}

// Takes the list by value, so calls can be nested to drop several fields and the caller's list
// stays whole. A number that is not in the list changes nothing.
Fields without(Fields fields, std::uint8_t number) {
  std::erase_if(fields, [&](const auto& f) { return f.first == number; });
  return fields;
}

// Keeps the field at its place, so the offsets of the fields before it do not move. Each number
// must occur once in the list, because the value is moved into the match.
Fields replacing(Fields fields, std::uint8_t number, Value value) {
  for (auto& f : fields) {
    if (f.first == number) f.second = std::move(value);
  }
  return fields;
}

// Decodes a typed value that must be a GameContent; `error` gets the reason when it is not.
std::optional<GameContent> decodeGame(const Bytes& bytes, std::string* error = nullptr) {
  // Bytes left over after the value count as a failure too, as does a well-formed value of another
  // type. The reader's error is copied before these checks, so it tells only what the reader
  // itself objected to.
  ByteReader in(bytes);
  auto value = test::gameCodec()->readValue(in);
  if (error) *error = in.error();
  if (!value || !in.atEnd()) return std::nullopt;
  const auto* game = value->recordOf<GameContent>(kGameContentTypeId);
  return game ? std::optional(*game) : std::nullopt;
}

// The expected bytes are spelled out by hand instead of coming from the encoder. A change made to
// writer and reader alike would still pass a round trip, but it fails here, where it would make
// existing logs unreadable.
TEST(RecordAdaptersTest, ExampleNewGameInSlotZeroIsThe318ByteFrame) {
  GameContent game("Bob");
  game.difficulty = Difficulty::real;
  game.savePosition = 0;

  ByteBuilder value;
  value.u8(33).u8(11);
  // Each field is its number, a type code and the payload. The name takes 1 + 1 + 4 + 3 = 9 bytes:
  // field 0, code 4, a 32-bit length and the text.
  value.u8(0).u8(4).u32(3).text("Bob");
  value.u8(1).u8(34).u8(1);
  value.u8(5).u8(35).u8(2);
  // Whole numbers are stored as a 64-bit float behind code 1, and real numbers have the same
  // payload behind code 2. Only the code tells them apart.
  value.u8(6).u8(1).f64(1.0);
  value.u8(8).u8(1).f64(0.0);
  value.u8(9).u8(2).f64(5.0);
  value.u8(10).u8(2).f64(1.0);
  // A map is code 11, a 32-bit entry count, then a typed key and a typed value per entry. With two
  // bytes each for stage and flag, this one takes 6 + 3 * 4 = 18 bytes including its field number.
  value.u8(2).u8(11).u32(3);
  for (std::uint8_t s : {1, 3, 4}) value.u8(35).u8(s).u8(3).u8(0);  // field, tower, shop
  value.u8(3).u8(11).u32(5);
  for (int k = 0; k < 5; ++k) value.u8(1).f64(k).u8(1).f64(0);
  value.u8(4).u8(11).u32(6);
  for (int k = 0; k < 6; ++k) value.u8(1).f64(k).u8(1).f64(0);
  value.u8(7).u8(11).u32(4);
  for (std::uint8_t g : {3, 1, 2, 0})
    value.u8(36).u8(g).u8(3).u8(0);     // Basket, Jacket, Phone, Shoe
  ASSERT_EQ(value.bytes.size(), 307u);  // 304 plus the name's three bytes

  const Bytes frame = test::gameFrame(0, game);
  ASSERT_EQ(frame.size(), 318u);
  // The length is little-endian and counts the whole frame, itself and the checksum included:
  // 0x013E is 318, made up of 4 + 3 + 307 + 4 bytes.
  EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 4), (Bytes{0x3E, 0x01, 0x00, 0x00}));
  // The last of these three bytes, 0x30, is the character "0", the key of slot zero.
  EXPECT_EQ(Bytes(frame.begin() + 4, frame.begin() + 7), (Bytes{0x01, 0x01, 0x30}));
  EXPECT_EQ(Bytes(frame.begin() + 7, frame.end() - 4), value.bytes);
  // The checksum covers everything before it, the length field included: 318 - 4 = 314 bytes.
  const std::uint32_t crc = test::zlibCrc(frame.data(), 314);
  EXPECT_EQ(Bytes(frame.end() - 4, frame.end()), ByteBuilder().u32(crc).bytes);
}

TEST(RecordAdaptersTest, WriterEmitsFieldsInTableOrderWithTheirCodes) {
  GameContent chosen = test::sampleGame("Cy");
  struct Case {
    GameContent game;
    std::vector<int> codes;  // type code of each field, in the writer's order
  } cases[] = {
      {GameContent("Ann"), {4, 0, 35, 1, 0, 2, 2, 11, 11, 11, 11}},
      {chosen, {4, 34, 35, 1, 1, 2, 2, 11, 11, 11, 11}},
      {GameContent(std::nullopt), {0, 0, 35, 1, 0, 2, 2, 11, 11, 11, 11}},
  };
  for (const auto& c : cases) {
    const Bytes bytes = encode(gameContentValue(c.game));
    ByteReader in(bytes);
    ASSERT_EQ(in.u8(), 33);
    ASSERT_EQ(in.u8(), 11);
    std::vector<int> numbers, codes;
    for (int i = 0; i < 11; ++i) {
      numbers.push_back(in.u8());
      // Looks at the type code without consuming it, since the reader still stands at the start of
      // the value. The read that follows then moves on to the next field number.
      codes.push_back(bytes[in.position()]);
      ASSERT_TRUE(test::gameCodec()->readValue(in)) << in.error();
    }
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 5, 6, 8, 9, 10, 2, 3, 4, 7}));
    EXPECT_EQ(codes, c.codes) << c.game.toString();
  }
}

TEST(RecordAdaptersTest, RecordsRoundTripEqual) {
  GameContent reordered = test::sampleGame("Dee");
  // Holds only two goods, in an order other than the usual one, so the round trip also shows that
  // the reader neither sorts this map nor fills in the goods it lacks.
  reordered.goods = GoodsFlags{{allGoods::Shoe, true}, {allGoods::Basket, false}};
  for (const GameContent& game :
       {GameContent("Ann"), test::sampleGame("Zoë"), reordered, GameContent(std::nullopt)}) {
    auto back = decodeGame(encode(gameContentValue(game)));
    ASSERT_TRUE(back) << game.toString();
    EXPECT_EQ(*back, game);
    EXPECT_EQ(back->toString(), game.toString());  // the maps keep their order too
  }
}

TEST(RecordAdaptersTest, HandBuiltNewGameDecodesAsNewGame) {
  auto game = decodeGame(recordBytes(newGameFields()));
  ASSERT_TRUE(game);
  EXPECT_EQ(*game, GameContent("Ann"));
}

TEST(RecordAdaptersTest, NullDifficultyIsWrittenAsNullAndReadsBackAbsent) {
  GameContent game = test::sampleGame("Eve");
  game.difficulty.reset();
  const Bytes bytes = encode(gameContentValue(game));
  // name: 1 + 1 + 4 + 3 bytes after the two header bytes, then field 1 with code 0.
  EXPECT_EQ(bytes[2 + 9], 1);
  // A null is the bare code 0 with no payload, so the field is present but only two bytes long.
  EXPECT_EQ(bytes[2 + 10], 0);
  auto back = decodeGame(bytes);
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->difficulty);
  EXPECT_EQ(*back, game);
}

TEST(RecordAdaptersTest, OptionalFieldsMayBeMissing) {
  // Fields 0, 1 and 8 are the ones that may be left out; the required ones are tested one by one
  // further down.
  Fields fields = without(without(without(newGameFields(), 0), 1), 8);
  auto game = decodeGame(recordBytes(fields));
  ASSERT_TRUE(game);
  EXPECT_FALSE(game->name);
  EXPECT_FALSE(game->difficulty);
  EXPECT_FALSE(game->savePosition);
}

TEST(RecordAdaptersTest, UnknownFieldNumberIsIgnored) {
  Fields fields = newGameFields();
  // Lands between fields 5 and 6, so the reader has to step over the unknown value by its full
  // length to find the rest. The one appended next checks the same at the end of the record.
  fields.insert(fields.begin() + 3, {12, Value::text("from a later version")});
  fields.push_back({200, Value::integer(7)});
  auto game = decodeGame(recordBytes(fields));
  ASSERT_TRUE(game);
  EXPECT_EQ(*game, GameContent("Ann"));
}

TEST(RecordAdaptersTest, EnumBytesWithoutMemberReadAsFirstMember) {
  // The cases sit on both sides of the last valid byte: goods byte 3 is still Basket, while 4
  // already falls back to Shoe.
  struct Case {
    std::uint8_t code, byte;
    std::string read;
  } cases[] = {
      {35, 7, "GameStage.wallet"},  {35, 8, "GameStage.cover"},  {35, 9, "GameStage.cover"},
      {35, 255, "GameStage.cover"}, {34, 2, "Difficulty.tough"}, {34, 3, "Difficulty.simple"},
      {34, 7, "Difficulty.simple"}, {36, 3, "allGoods.Basket"},  {36, 4, "allGoods.Shoe"},
      {36, 200, "allGoods.Shoe"},
  };
  for (const auto& c : cases) {
    const Bytes bytes{c.code, c.byte};
    ByteReader in(bytes);
    auto v = test::gameCodec()->readValue(in);
    ASSERT_TRUE(v);
    std::string text;
    // At most one of these matches, because the type must agree. The text stays empty if none
    // does, and the comparison then fails.
    if (auto* s = v->recordOf<GameStage>(kGameStageTypeId)) text = toString(*s);
    if (auto* d = v->recordOf<Difficulty>(kDifficultyTypeId)) text = toString(*d);
    if (auto* g = v->recordOf<allGoods>(kAllGoodsTypeId)) text = toString(*g);
    EXPECT_EQ(text, c.read) << int(c.code) << " " << int(c.byte);
  }
}

TEST(RecordAdaptersTest, StoredStageByteNineReadsBackAsCover) {
  // The difficulty has to be set first: a null has no enum byte to patch and would shift the stage
  // forward by one byte.
  Bytes bytes = recordBytes(
      replacing(newGameFields(), 1, Value::record(kDifficultyTypeId, Difficulty::real)));
  // Patch the stage byte (field 5, the third pair) and the difficulty byte to values with no
  // member.
  const std::size_t difficultyByte = 2 + 9 + 2;
  // With 2 header bytes and 9 for the name, the difficulty's number and code are at 11 and 12 and
  // its byte at 13. The stage's number and code follow at 14 and 15, its byte at 16. The two
  // assertions below catch a layout change before the wrong bytes are patched.
  const std::size_t stageByte = difficultyByte + 1 + 2;
  ASSERT_EQ(bytes[difficultyByte], 1);
  ASSERT_EQ(bytes[stageByte], 2);
  bytes[difficultyByte] = 7;
  bytes[stageByte] = 9;
  auto game = decodeGame(bytes);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->stage, GameStage::cover);
  EXPECT_EQ(game->difficulty, Difficulty::simple);
}

TEST(RecordAdaptersTest, ValuesNoPlayThroughCanHoldReadAsANewGamesValues) {
  // Each case swaps one field of the new game, and an empty function means the bad value is
  // replaced by what a new game has. Bad numbers are therefore not an error, unlike values of the
  // wrong type.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::uint8_t number;
    Value stored;
    std::function<void(GameContent&)> expect;  // what the new game "Ann" turns into
  } cases[] = {
      {"day 0", 6, Value::integer(0), [](GameContent&) {}},
      {"a negative day", 6, Value::integer(-5), [](GameContent&) {}},
      {"a day past 2^53", 6, Value::integer(std::int64_t{1} << 60), [](GameContent&) {}},
      {"the last exact day", 6, Value::integer(kMaxCount),
       [](GameContent& c) { c.day = kMaxCount; }},
      {"money NaN", 9, Value::floatingPoint(nan), [](GameContent&) {}},
      {"money infinite", 9, Value::floatingPoint(-infinity), [](GameContent&) {}},
      {"money negative", 9, Value::floatingPoint(-1.5),
       [](GameContent& c) { c.money = -Money::cents(150); }},
      // Saves from before the game counted cents hold a float's sums: the nearest cent is meant.
      {"money 0.7999999999999998", 9, Value::floatingPoint(0.7999999999999998),
       [](GameContent& c) { c.money = Money::cents(80); }},
      {"money 2.4999999999999996", 9, Value::floatingPoint(2.4999999999999996),
       [](GameContent& c) { c.money = Money::cents(250); }},
      {"money -2.2e-16", 9, Value::floatingPoint(-2.2e-16),
       [](GameContent& c) { c.money = Money(); }},
      {"money past a trillion dollars", 9, Value::floatingPoint(1e13), [](GameContent&) {}},
      {"health NaN", 10, Value::floatingPoint(nan), [](GameContent&) {}},
      {"health below 0", 10, Value::floatingPoint(-0.1), [](GameContent&) {}},
      {"health above 1", 10, Value::floatingPoint(1.5), [](GameContent&) {}},
      {"health 0", 10, Value::floatingPoint(0), [](GameContent& c) { c.health = 0; }},
      {"slot -1", 8, Value::integer(-1), [](GameContent&) {}},
      {"slot 3", 8, Value::integer(3), [](GameContent&) {}},
      {"slot 2", 8, Value::integer(2), [](GameContent& c) { c.savePosition = 2; }},
      {"a tower without column 2, with a column 7", 3,
       intMap({{0, 1}, {1, 2}, {3, 3}, {4, 4}, {7, 9}}),
       [](GameContent& c) {
         // Column 7 is dropped and the missing column 2 is added with height 0 at the end, not in
         // its sorted place. The text comparison below depends on that order.
         c.builtTower = IntMap{{0, 1}, {1, 2}, {3, 3}, {4, 4}, {2, 0}};
       }},
      {"tower heights out of range", 3,
       intMap({{0, -1}, {1, kMaxTowerHeight}, {2, kMaxTowerHeight + 1}, {3, 0}, {4, 6}}),
       [](GameContent& c) {
         // The maximum height itself is accepted; one more, or a negative height, becomes 0 while
         // the column stays.
         c.builtTower = IntMap{{0, 0}, {1, kMaxTowerHeight}, {2, 0}, {3, 0}, {4, 6}};
       }},
      {"an empty tower", 3, intMap({}), [](GameContent&) {}},
      {"blocks that are not block indices", 4, intMap({{-1, 2}, {0, 1}, {7, 3}, {6, 2}}),
       [](GameContent& c) {
         // Indices -1 and 7 are dropped but 6 is kept. Unlike tower columns, block indices that
         // are absent are not filled in.
         c.blocks = IntMap{{0, 1}, {6, 2}};
       }},
      {"block counts out of range", 4, intMap({{0, -3}, {1, std::int64_t{1} << 60}, {2, 5}}),
       [](GameContent& c) {
         // A bad count turns into 0 and keeps its entry, so only a bad index removes one.
         c.blocks = IntMap{{0, 0}, {1, 0}, {2, 5}};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto game = decodeGame(recordBytes(replacing(newGameFields(), c.number, c.stored)));
    ASSERT_TRUE(game);
    GameContent expected("Ann");
    c.expect(expected);
    EXPECT_EQ(*game, expected);
    // Comparing the text as well pins the order of the map entries.
    EXPECT_EQ(game->toString(), expected.toString());
  }
}

TEST(RecordAdaptersTest, MissingRequiredFieldFails) {
  struct Case {
    std::uint8_t number;
    const char* name;
  } cases[] = {{2, "hintShown"}, {3, "builtTower"}, {4, "blocks"}, {5, "stage"},
               {6, "day"},       {7, "goods"},      {9, "money"},  {10, "health"}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(decodeGame(recordBytes(without(newGameFields(), c.number)), &error)) << c.name;
    // The message carries both the number and the name, for example "field 6 (day) is missing", so
    // renaming a field in the table changes what is expected here.
    EXPECT_EQ(error, "field " + std::to_string(c.number) + " (" + c.name + ") is missing");
  }
}

TEST(RecordAdaptersTest, FieldOfWrongTypeFails) {
  // These maps are valid as maps but have a key or a value of the wrong type, so the reader must
  // check the entries and not just the map's own code.
  Value::Map intKeyedHints{{Value::integer(1), Value::flag(true)}};
  Value::Map flagTower{{Value::integer(0), Value::flag(true)}};
  Value::Map stageKeyedGoods{{stage(GameStage::tower), Value::flag(true)}};
  Value::Map intValuedGoods{{good(allGoods::Shoe), Value::integer(1)}};
  struct Case {
    std::uint8_t number;
    Value value;
    const char* name;
  } cases[] = {
      {0, Value::integer(5), "name"},
      {1, stage(GameStage::tower), "difficulty"},
      {2, Value::map(intKeyedHints), "hintShown"},
      {2, Value::text("not a map"), "hintShown"},
      {3, Value::map(flagTower), "builtTower"},
      {5, Value::record(kDifficultyTypeId, Difficulty::real), "stage"},
      {6, Value::floatingPoint(1.0), "day"},
      {7, Value::map(stageKeyedGoods), "goods"},
      {7, Value::map(intValuedGoods), "goods"},
      {8, Value::text("0"), "savePosition"},
      {9, Value::integer(5), "money"},
      {10, Value::null(), "health"},
  };
  // Numbers are not converted between types: a day stored as 1.0 and money stored as the integer 5
  // are both refused, although the payloads have the same form.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(decodeGame(recordBytes(replacing(newGameFields(), c.number, c.value)), &error))
        << c.name;
    EXPECT_EQ(error, "field " + std::to_string(c.number) + " (" + c.name + ") has the wrong type");
  }
}

TEST(RecordAdaptersTest, RecordCutShortFailsWithEndOfData) {
  const Bytes whole = encode(gameContentValue(test::sampleGame("Fay")));
  // Tries each length from one byte up to one short of the whole, so the cut falls inside headers,
  // numbers, text and map entries alike. The reason must be the same wherever it falls.
  for (std::size_t size = 1; size < whole.size(); ++size) {
    std::string error;
    EXPECT_FALSE(decodeGame(Bytes(whole.begin(), whole.begin() + size), &error)) << size;
    EXPECT_EQ(error, "the data ends early") << size;
  }
}

TEST(RecordAdaptersTest, GameStoreAcceptsGameRecordsAndNullOnly) {
  // The check returns something only when it objects, so false means the value is accepted. Null
  // has to pass along with game records, while another registered record type, such as a stage,
  // does not.
  EXPECT_FALSE(checkGameValue(gameContentValue(GameContent("Ann"))));
  EXPECT_FALSE(checkGameValue(Value::null()));
  EXPECT_TRUE(checkGameValue(Value::integer(1)));
  EXPECT_TRUE(checkGameValue(Value::record(kGameStageTypeId, GameStage::tower)));
}

}  // namespace
}  // namespace qm

/*
 * Turns the game's record types into payload bytes and back, as adapters that a ValueCodec calls
 * for their type codes. A GameContent is written as numbered typed values that go back through the
 * same codec, so its enums are nested records handled by the small one-byte adapters. Reading
 * takes two passes: the pairs are first gathered by field number, then FieldTable converts them by
 * name and type, and a record is built only if the reader holds no error. Failures travel through
 * that shared ByteReader, while an empty optional only tells the caller to stop.
 */
#include "storage/record_adapters.h"

#include <cassert>
#include <cmath>
#include <map>

#include "storage/byte_reader.h"
#include "storage/byte_writer.h"

namespace qm {

namespace {

// GameContent's field numbers: its declaration order.
enum Field : std::uint8_t {
  // These numbers are stored in the file before each value, so renumbering changes what existing
  // saves mean. Swapping kBuiltTower and kBlocks, for instance, would pass every type check, both
  // being integer maps, and exchange their contents.
  kName = 0,
  kDifficulty = 1,
  kHintShown = 2,
  kBuiltTower = 3,
  kBlocks = 4,
  kStage = 5,
  kDay = 6,
  kGoods = 7,
  kSavePosition = 8,
  kMoney = 9,
  kHealth = 10,
};
constexpr std::uint8_t kFieldCount = 11;

// The object must hold exactly a T: any_cast does no conversions, so an object of a related type
// gives null here.
template <class T>
const T& objectOf(const std::any& object) {
  const T* value = std::any_cast<T>(&object);
  assert(value && "an adapter was handed an object of another type");
  return *value;
}

// The identifier must be the one asStage looks for. In the file a stage with index 2 takes two
// bytes: code 35, then 2.
Value stageValue(GameStage s) {
  return Value::record(kGameStageTypeId, s);
}
Value goodValue(allGoods g) {
  return Value::record(kAllGoodsTypeId, g);
}

Value stageFlagsValue(const StageFlags& flags) {
  Value::Map entries;
  for (const auto& [stage, shown] : flags)
    entries.push_back({stageValue(stage), Value::flag(shown)});
  return Value::map(std::move(entries));
}

Value intMapValue(const IntMap& map) {
  Value::Map entries;
  for (const auto& [k, v] : map) entries.push_back({Value::integer(k), Value::integer(v)});
  return Value::map(std::move(entries));
}

Value goodsFlagsValue(const GoodsFlags& flags) {
  Value::Map entries;
  for (const auto& [good, owned] : flags) entries.push_back({goodValue(good), Value::flag(owned)});
  return Value::map(std::move(entries));
}

// A map field read back: every key and value must have the field's types.
template <class K, class V, class KeyOf, class ValueOf>
std::optional<OrderedMap<K, V>> typedMap(const Value& value, KeyOf keyOf, ValueOf valueOf) {
  // Anything but a map gives nothing, which FieldTable reports as a wrong type. A map without
  // entries is fine and yields an empty result.
  const auto* entries = value.as<Value::Map>();
  if (!entries) return std::nullopt;
  OrderedMap<K, V> out;
  for (const auto& entry : *entries) {
    const K* key = keyOf(entry.key);
    const V* v = valueOf(entry.value);
    // One entry of the wrong type refuses the whole map, so a field is never filled with part of
    // its entries.
    if (!key || !v) return std::nullopt;
    out.set(*key, *v);
  }
  return out;
}

const GameStage* asStage(const Value& v) {
  return v.recordOf<GameStage>(kGameStageTypeId);
}
const allGoods* asGood(const Value& v) {
  return v.recordOf<allGoods>(kAllGoodsTypeId);
}
const bool* asFlag(const Value& v) {
  return v.as<bool>();
}
const std::int64_t* asInteger(const Value& v) {
  return v.as<std::int64_t>();
}

// The typed values of one GameContent payload by field number, and the checks that turn them
// into fields. Every failure names the field.
class FieldTable {
 public:
  FieldTable(std::map<std::uint8_t, Value> fields, ByteReader& in)
      : fields_(std::move(fields)), in_(in) {}

  // A field that may be missing or null. Nothing when it is absent; fails when of another type.
  template <class T, class Convert>
  std::optional<std::optional<T>> optionalField(std::uint8_t number, const char* name,
                                                Convert convert) {
    using Field = std::optional<T>;
    // The outer optional says whether the lookup succeeded, the inner one whether the field has a
    // value. A missing or null name thus gives a filled outer and an empty inner optional; a
    // number stored as the name gives an empty outer one and an error in the reader.
    auto it = fields_.find(number);
    if (it == fields_.end() || it->second.isNull()) return std::optional<Field>(std::in_place);
    auto converted = convert(it->second);
    if (!converted) {
      wrongType(number, name);
      return std::nullopt;
    }
    return std::optional<Field>(std::in_place, std::move(*converted));
  }

  // A field that must be present with its type.
  template <class T, class Convert>
  std::optional<T> requiredField(std::uint8_t number, const char* name, Convert convert) {
    auto it = fields_.find(number);
    if (it == fields_.end()) {
      in_.fail("field " + std::to_string(number) + " (" + name + ") is missing");
      return std::nullopt;
    }
    // Null gets no special treatment here, unlike in optionalField: it goes to the converter like
    // any other value.
    auto converted = convert(it->second);
    if (!converted) wrongType(number, name);
    return converted;
  }

 private:
  void wrongType(std::uint8_t number, const char* name) {
    in_.fail("field " + std::to_string(number) + " (" + name + ") has the wrong type");
  }

  std::map<std::uint8_t, Value> fields_;
  // Held by reference, so the reader must outlive the table. Errors recorded here are what the
  // adapter's read tests for once the lookups are done.
  ByteReader& in_;
};

// The pointer leads into a Value that the table still owns; the copy is what can be moved into the
// record.
template <class T>
std::optional<T> copyOf(const T* p) {
  return p ? std::optional<T>(*p) : std::nullopt;
}

}  // namespace

void GameContentImplAdapter::write(const std::any& object, const ValueCodec& codec,
                                   ByteWriter& out) const {
  const auto& c = objectOf<GameContent>(object);
  auto field = [&](Field number, const Value& value) {
    out.u8(number);
    codec.writeValue(value, out);
  };
  // The count must equal the number of field calls below, because the reader takes exactly that
  // many pairs. One too many and it would read whatever follows the record as another field.
  out.u8(kFieldCount);
  field(kName, c.name ? Value::text(*c.name) : Value::null());
  field(kDifficulty,
        c.difficulty ? Value::record(kDifficultyTypeId, *c.difficulty) : Value::null());
  field(kStage, stageValue(c.stage));
  // A day of 3 becomes ten bytes: field number 6, type code 1, and the eight bytes of the double
  // 3.0.
  field(kDay, Value::integer(c.day));
  field(kSavePosition, c.savePosition ? Value::integer(*c.savePosition) : Value::null());
  field(kMoney, Value::floatingPoint(c.money.dollars()));
  field(kHealth, Value::floatingPoint(c.health));
  field(kHintShown, stageFlagsValue(c.hintShown));
  field(kBuiltTower, intMapValue(c.builtTower));
  field(kBlocks, intMapValue(c.blocks));
  field(kGoods, goodsFlagsValue(c.goods));
}

std::optional<std::any> GameContentImplAdapter::read(ByteReader& in,
                                                     const ValueCodec& codec) const {
  const std::uint8_t count = in.u8();
  std::map<std::uint8_t, Value> fields;
  // The loop trusts the stored count, not kFieldCount, and stops early once the reader has failed.
  // A count of 0 gets through here, and the first required field then fails as missing.
  for (int i = 0; i < count && in.ok(); ++i) {
    const std::uint8_t number = in.u8();
    auto value = codec.readValue(in);
    if (!value) return std::nullopt;
    fields[number] = std::move(*value);  // a field number seen twice: the later value wins
  }
  if (!in.ok()) return std::nullopt;

  FieldTable table(std::move(fields), in);
  auto text = [](const Value& v) { return copyOf(v.as<std::string>()); };
  auto difficulty = [](const Value& v) {
    return copyOf(v.recordOf<Difficulty>(kDifficultyTypeId));
  };
  auto stage = [](const Value& v) { return copyOf(asStage(v)); };
  auto integer = [](const Value& v) { return copyOf(asInteger(v)); };
  auto floating = [](const Value& v) { return copyOf(v.as<double>()); };
  auto stageFlags = [](const Value& v) { return typedMap<GameStage, bool>(v, asStage, asFlag); };
  auto intMap = [](const Value& v) {
    return typedMap<std::int64_t, std::int64_t>(v, asInteger, asInteger);
  };
  auto goodsFlags = [](const Value& v) { return typedMap<allGoods, bool>(v, asGood, asFlag); };

  // The lookups all run before the error is tested, so one that fails does not keep the later ones
  // from being tried.
  auto name = table.optionalField<std::string>(kName, "name", text);
  auto chosen = table.optionalField<Difficulty>(kDifficulty, "difficulty", difficulty);
  auto hints = table.requiredField<StageFlags>(kHintShown, "hintShown", stageFlags);
  auto tower = table.requiredField<IntMap>(kBuiltTower, "builtTower", intMap);
  auto blocks = table.requiredField<IntMap>(kBlocks, "blocks", intMap);
  auto resumeAt = table.requiredField<GameStage>(kStage, "stage", stage);
  auto day = table.requiredField<std::int64_t>(kDay, "day", integer);
  auto goods = table.requiredField<GoodsFlags>(kGoods, "goods", goodsFlags);
  auto position = table.optionalField<std::int64_t>(kSavePosition, "savePosition", integer);
  auto money = table.requiredField<double>(kMoney, "money", floating);
  auto health = table.requiredField<double>(kHealth, "health", floating);
  // This test guards every dereference below: the table returns an empty outer optional only after
  // calling fail on the reader. A new lookup must keep to that.
  if (!in.ok()) return std::nullopt;

  GameContent content(*name);
  content.difficulty = *chosen;
  content.hintShown = std::move(*hints);
  content.builtTower = std::move(*tower);
  content.blocks = std::move(*blocks);
  content.stage = *resumeAt;
  content.day = *day;
  content.goods = std::move(*goods);
  content.savePosition = *position;
  // The game counts whole cents; a save holds dollars, possibly a float's sum such as
  // 0.7999999999999998, which reads as the nearest cent. What is no amount of money at all (not a
  // number, or past any sum a play-through could reach) reads as a new game's savings.
  if (std::isfinite(*money) && std::abs(*money) <= kMaxSavedDollars) {
    content.money = Money::fromDollars(*money);
  }
  content.health = *health;
  // Values no play-through can hold are read as a new game's, so that no save, however made,
  // can stop the game.
  return std::any(withinBounds(std::move(content)));
}

void DifficultyAdapter::write(const std::any& object, const ValueCodec&, ByteWriter& out) const {
  out.u8(static_cast<std::uint8_t>(indexOf(objectOf<Difficulty>(object))));
}
std::optional<std::any> DifficultyAdapter::read(ByteReader& in, const ValueCodec&) const {
  // The byte may be used only after the ok test, so that a payload cut short fails instead of
  // passing for a member.
  const std::uint8_t index = in.u8();
  if (!in.ok()) return std::nullopt;
  return std::any(difficultyFromIndex(index));
}

void GameStageAdapter::write(const std::any& object, const ValueCodec&, ByteWriter& out) const {
  out.u8(static_cast<std::uint8_t>(indexOf(objectOf<GameStage>(object))));
}
std::optional<std::any> GameStageAdapter::read(ByteReader& in, const ValueCodec&) const {
  const std::uint8_t index = in.u8();
  if (!in.ok()) return std::nullopt;
  return std::any(gameStageFromIndex(index));
}

void allGoodsAdapter::write(const std::any& object, const ValueCodec&, ByteWriter& out) const {
  out.u8(static_cast<std::uint8_t>(indexOf(objectOf<allGoods>(object))));
}
std::optional<std::any> allGoodsAdapter::read(ByteReader& in, const ValueCodec&) const {
  const std::uint8_t index = in.u8();
  if (!in.ok()) return std::nullopt;
  return std::any(allGoodsFromIndex(index));
}

// The GameContent adapter needs the other three in the same codec, since its payload nests their
// records. Callers get it as const, so registration ends here.
std::shared_ptr<const ValueCodec> makeGameCodec() {
  auto codec = std::make_shared<ValueCodec>();
  codec->registerAdapter(std::make_unique<GameContentImplAdapter>());
  codec->registerAdapter(std::make_unique<DifficultyAdapter>());
  codec->registerAdapter(std::make_unique<GameStageAdapter>());
  codec->registerAdapter(std::make_unique<allGoodsAdapter>());
  return codec;
}

// An empty result means accepted, as ValueCheck expects. A bare Difficulty record decodes without
// error, yet is refused here, and a scan given this check then fails.
std::optional<std::string> checkGameValue(const Value& value) {
  if (value.isNull() || value.recordOf<GameContent>(kGameContentTypeId)) return std::nullopt;
  return "the value is not a game record";
}

Value gameContentValue(const GameContent& content) {
  return Value::record(kGameContentTypeId, content);
}

}  // namespace qm

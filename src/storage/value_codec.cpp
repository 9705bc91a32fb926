/*
 * Turns keys and typed values into bytes and back. A key starts with a kind byte and a value with
 * a type code, and the reading side switches on these to choose the payload's layout. Maps and
 * records can hold further values, so writeValue and readValue recurse, directly or through a
 * record's adapter, and the depth kept on the ByteWriter or ByteReader carries through those
 * calls. Trouble is handled differently on each side: writing marks the output as refused and
 * carries on, while reading leaves a reason and returns nothing.
 */
#include "storage/value_codec.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/core/utf8.h"

namespace qm {

namespace {

using frame::KeyKind;
using frame::TypeCode;

constexpr std::uint8_t code(TypeCode c) {
  return static_cast<std::uint8_t>(c);
}

// Integers travel as doubles and come back by truncation. A double that names no 64-bit integer
// (NaN, an infinity, or beyond the range) was not written by us: refuse it rather than guess.
std::optional<std::int64_t> truncateToInteger(double d) {
  constexpr double kTwoTo63 = 9223372036854775808.0;
  // Written as a negated test because every comparison with NaN is false, so NaN is turned away
  // too. The test must come before the cast, which is undefined for a double outside the range:
  // -2^63 passes, 2^63 does not. Within range, 2.9 gives 2 and -2.9 gives -2.
  if (!(d >= -kTwoTo63 && d < kTwoTo63)) return std::nullopt;
  return static_cast<std::int64_t>(d);
}

// Counts nesting while a map or a record is read; refuses to go deeper than kMaxNesting.
class NestingGuard {
 public:
  // Going too deep does not stop the caller by itself: the constructor only leaves the reason on
  // the reader, so readMap and readRecord must test ok() after creating the guard. A depth of 64
  // passes and 65 fails.
  explicit NestingGuard(ByteReader& in) : in_(in) {
    if (++in_.depth > ValueCodec::kMaxNesting) in_.fail("values are nested too deeply");
  }
  // Runs even when the limit was hit, which balances because the constructor counts before it
  // compares. Neighbouring values do not add up, only enclosing ones.
  ~NestingGuard() { --in_.depth; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

 private:
  ByteReader& in_;
};

// The writer's side of the nesting limit: what the reader would refuse is marked as refused.
class WriteNestingGuard {
 public:
  explicit WriteNestingGuard(ByteWriter& out) : out_(out) {
    if (++out_.depth > ValueCodec::kMaxNesting) out_.refuse("values are nested too deeply");
  }
  ~WriteNestingGuard() { --out_.depth; }
  WriteNestingGuard(const WriteNestingGuard&) = delete;
  WriteNestingGuard& operator=(const WriteNestingGuard&) = delete;

 private:
  ByteWriter& out_;
};

constexpr const char* kNotUtf8 = "a text is not valid UTF-8";
constexpr const char* kIntegerOutOfRange = "an integer is not a whole number in range";

}  // namespace

std::optional<std::string> readUtf8(ByteReader& in, std::size_t byteCount) {
  auto bytes = in.bytes(byteCount);
  // Tested before the bytes are examined, so that running out of input is not reported as bad
  // UTF-8.
  if (!in.ok()) return std::nullopt;
  // A save holding anything but strict UTF-8 was not written by us, and the name would not draw.
  if (!utf8::isValid({reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
    in.fail(kNotUtf8);
    return std::nullopt;
  }
  return std::string(bytes.begin(), bytes.end());
}

void ValueCodec::registerAdapter(std::unique_ptr<TypeAdapter> adapter) {
  assert(adapter && "registerAdapter needs an adapter");
  // Taken while `adapter` still owns the object, since the move below leaves it null. The
  // identifier doubles as the array index.
  const std::uint32_t id = adapter->typeId();
  assert(id <= frame::kMaxRecordTypeId && "a record type identifier must be 0 to 223");
  assert(!adapters_[id] && "a record type identifier can be registered only once");
  adapters_[id] = std::move(adapter);
}

const TypeAdapter* ValueCodec::adapter(std::uint32_t typeId) const {
  return typeId <= frame::kMaxRecordTypeId ? adapters_[typeId].get() : nullptr;
}

void ValueCodec::writeKey(const Key& key, ByteWriter& out) {
  if (const auto* number = std::get_if<std::uint32_t>(&key)) {
    out.u8(static_cast<std::uint8_t>(KeyKind::integer));
    out.u32(*number);
    return;
  }
  const auto& text = std::get<std::string>(key);
  assert(text.size() <= frame::kMaxTextKeyBytes && "a text key has at most 255 bytes");
  if (!utf8::isValid(text)) out.refuse(kNotUtf8);
  out.u8(static_cast<std::uint8_t>(KeyKind::text));
  // One length byte is enough for the 255-byte limit. The text key "0" becomes the text kind, then
  // 1, then the byte 0x30.
  out.u8(static_cast<std::uint8_t>(text.size()));
  out.bytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::optional<Key> ValueCodec::readKey(ByteReader& in) {
  const std::uint8_t kind = in.u8();
  if (!in.ok()) return std::nullopt;
  switch (kind) {
    case static_cast<std::uint8_t>(KeyKind::integer): {
      const std::uint32_t number = in.u32();
      if (!in.ok()) return std::nullopt;
      return Key{number};
    }
    case static_cast<std::uint8_t>(KeyKind::text): {
      const std::uint8_t length = in.u8();
      auto text = readUtf8(in, length);
      if (!text) return std::nullopt;
      return Key{std::move(*text)};
    }
    default:
      in.fail("unknown key kind " + std::to_string(kind));
      return std::nullopt;
  }
}

void ValueCodec::writeValue(const Value& value, ByteWriter& out) const {
  struct Writer {
    const ValueCodec& codec;
    ByteWriter& out;
    void operator()(Value::Null) const { out.u8(code(TypeCode::null)); }
    void operator()(std::int64_t v) const {
      out.u8(code(TypeCode::integer));
      // Exact up to 2^53, as the format has always been. Within 512 of 2^63 the double rounds up
      // to 2^63, which no 64-bit integer holds: the reader refuses it.
      if (!truncateToInteger(static_cast<double>(v))) out.refuse(kIntegerOutOfRange);
      // 9007199254740993 (2^53 + 1) is stored as 9007199254740992, while the largest 64-bit
      // integer becomes 2^63 and has been marked as refused just above.
      out.f64(static_cast<double>(v));
    }
    void operator()(double v) const {
      out.u8(code(TypeCode::floatingPoint));
      out.f64(v);
    }
    void operator()(bool v) const {
      out.u8(code(TypeCode::flag));
      out.u8(v ? 1 : 0);
    }
    void operator()(const std::string& v) const {
      assert(v.size() <= std::numeric_limits<std::uint32_t>::max() && "text too long to store");
      out.u8(code(TypeCode::text));
      if (!utf8::isValid(v)) out.refuse(kNotUtf8);
      out.u32(static_cast<std::uint32_t>(v.size()));
      out.bytes({reinterpret_cast<const std::uint8_t*>(v.data()), v.size()});
    }
    void operator()(const Value::Map& entries) const {
      assert(entries.size() <= std::numeric_limits<std::uint32_t>::max() && "map too large");
      WriteNestingGuard nesting(out);
      out.u8(code(TypeCode::map));
      out.u32(static_cast<std::uint32_t>(entries.size()));
      for (const auto& e : entries) {
        codec.writeValue(e.key, out);
        codec.writeValue(e.value, out);
      }
    }
    void operator()(const Value::Record& r) const {
      const TypeAdapter* adapter = codec.adapter(r.typeId);
      assert(adapter && "writing a record whose type has no registered adapter");
      WriteNestingGuard nesting(out);
      // The code and the record's type share one byte: counting from 32, type 5 is written as 37
      // and the highest type, 223, as 255, the most a byte can hold.
      out.u8(static_cast<std::uint8_t>(code(TypeCode::firstRecord) + r.typeId));
      adapter->write(r.object, codec, out);
    }
  };
  std::visit(Writer{*this, out}, value.data);
}

std::optional<Value> ValueCodec::readValue(ByteReader& in) const {
  const std::uint8_t typeCode = in.u8();
  if (!in.ok()) return std::nullopt;
  switch (typeCode) {
    case code(TypeCode::null):
      return Value::null();
    case code(TypeCode::integer): {
      const double d = in.f64();
      if (!in.ok()) return std::nullopt;
      auto integer = truncateToInteger(d);
      if (!integer) {
        in.fail(kIntegerOutOfRange);
        return std::nullopt;
      }
      return Value::integer(*integer);
    }
    case code(TypeCode::floatingPoint): {
      const double d = in.f64();
      if (!in.ok()) return std::nullopt;
      return Value::floatingPoint(d);
    }
    case code(TypeCode::flag): {
      const std::uint8_t b = in.u8();
      if (!in.ok()) return std::nullopt;
      // Any byte but 0 counts as true, though writeValue produces just 0 and 1.
      return Value::flag(b != 0);
    }
    case code(TypeCode::text): {
      const std::uint32_t length = in.u32();
      if (!in.ok()) return std::nullopt;
      auto text = readUtf8(in, length);
      if (!text) return std::nullopt;
      return Value::text(std::move(*text));
    }
    case code(TypeCode::map):
      return readMap(in);
    default:
      if (typeCode >= code(TypeCode::firstRecord)) return readRecord(in, typeCode);
      in.fail("no reader for type code " + std::to_string(typeCode));
      return std::nullopt;
  }
}

std::optional<Value> ValueCodec::readMap(ByteReader& in) const {
  NestingGuard nesting(in);
  const std::uint32_t count = in.u32();
  // Catches two failures at once: a count cut short, and the nesting limit reported by the guard's
  // constructor. Either way no entry is read.
  if (!in.ok()) return std::nullopt;
  Value::Map entries;
  // Each entry takes at least two bytes, so a count larger than that is a lie the loop will catch;
  // do not let it size the allocation.
  entries.reserve(std::min<std::size_t>(count, in.remaining() / 2));
  // With a count of 1000 and 10 bytes left, 5 slots were reserved, and the loop ends at the first
  // key or value that cannot be read, dropping the entries so far. Repeated keys are all kept, in
  // file order.
  for (std::uint32_t i = 0; i < count; ++i) {
    auto key = readValue(in);
    if (!key) return std::nullopt;
    auto value = readValue(in);
    if (!value) return std::nullopt;
    entries.push_back(MapEntry{std::move(*key), std::move(*value)});
  }
  return Value::map(std::move(entries));
}

std::optional<Value> ValueCodec::readRecord(ByteReader& in, std::uint8_t typeCode) const {
  const std::uint32_t typeId = typeCode - code(TypeCode::firstRecord);
  const TypeAdapter* reader = adapter(typeId);
  if (!reader) {
    in.fail("no reader for type code " + std::to_string(typeCode));
    return std::nullopt;
  }
  NestingGuard nesting(in);
  // Stops a record past the nesting limit before its adapter runs, since the adapter may read
  // further values through this codec.
  if (!in.ok()) return std::nullopt;
  auto object = reader->read(in, *this);
  // An object returned after a failure on `in` is dropped too. The general reason is set only when
  // the adapter left none, so a more exact one is not overwritten.
  if (!object || !in.ok()) {
    if (in.ok()) in.fail("a record of type code " + std::to_string(typeCode) + " cannot be read");
    return std::nullopt;
  }
  return Value::record(typeId, std::move(*object));
}

}  // namespace qm

#pragma once

#include <array>
#include <memory>
#include <optional>

#include "storage/byte_reader.h"
#include "storage/byte_writer.h"
#include "storage/frame_format.h"
#include "storage/type_adapter.h"
#include "storage/value.h"

namespace qm {

// Encodes and decodes keys and typed values of the save format (frame_format.h), with a registry
// of adapters for the program's own record types. Immutable once its adapters are registered, so
// one codec can be shared by the opening thread and the writer thread.
class ValueCodec {
 public:
  // Maps and records nested deeper than this are refused: no honest save comes close, and a
  // hostile file must not be able to exhaust the stack.
  static constexpr int kMaxNesting = 64;

  // Registers `adapter` under its typeId. Each identifier once, before the codec is shared.
  void registerAdapter(std::unique_ptr<TypeAdapter> adapter);
  // The adapter registered under `typeId`, or nullptr.
  const TypeAdapter* adapter(std::uint32_t typeId) const;

  // Appends `key`. A text key must have at most 255 bytes. One that readKey would refuse (a text
  // that is not UTF-8) is marked refused on `out`.
  static void writeKey(const Key& key, ByteWriter& out);
  // Reads a key; nothing (with the reason on `in`) on bad data.
  static std::optional<Key> readKey(ByteReader& in);

  // Appends `value` as a typed value. A record's type must be registered. Whatever readValue
  // would refuse is marked refused on `out`, by the same rules: a text that is not UTF-8, an
  // integer whose double is no 64-bit integer, nesting deeper than kMaxNesting.
  void writeValue(const Value& value, ByteWriter& out) const;
  // Reads one typed value; nothing (with the reason on `in`) on bad data.
  std::optional<Value> readValue(ByteReader& in) const;

 private:
  std::optional<Value> readMap(ByteReader& in) const;
  std::optional<Value> readRecord(ByteReader& in, std::uint8_t code) const;

  std::array<std::unique_ptr<TypeAdapter>, frame::kMaxRecordTypeId + 1> adapters_;
};

// Reads a text payload's bytes as UTF-8; nothing (with the reason on `in`) if malformed.
std::optional<std::string> readUtf8(ByteReader& in, std::size_t byteCount);

}  // namespace qm

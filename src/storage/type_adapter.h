#pragma once

#include <any>
#include <cstdint>
#include <optional>

namespace qm {

class ByteReader;
class ByteWriter;
class ValueCodec;

// Writes and reads the payload of one program type, stored under type code 32 + typeId(). The
// codec is passed in so a record can hold typed values of its own.
class TypeAdapter {
 public:
  virtual ~TypeAdapter() = default;

  // The identifier this type is registered under (0 to 223).
  virtual std::uint32_t typeId() const = 0;
  // Appends the payload of `object`, which must hold this adapter's type. Everything it writes
  // must read back: typed values go through `codec`, which marks what the reader would refuse,
  // and the rest of the payload is laid out as read() expects it.
  virtual void write(const std::any& object, const ValueCodec& codec, ByteWriter& out) const = 0;
  // Reads one payload. On bad data returns nothing and leaves the reason on `in`.
  virtual std::optional<std::any> read(ByteReader& in, const ValueCodec& codec) const = 0;
};

}  // namespace qm

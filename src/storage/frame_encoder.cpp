#include "storage/frame_encoder.h"

#include <cassert>
#include <limits>

#include "storage/byte_writer.h"
#include "storage/frame_format.h"

namespace qm {

std::vector<std::uint8_t> encodeFrame(const ValueCodec& codec, const Key& key, const Value* value) {
  std::vector<std::uint8_t> bytes;
  ByteWriter out(bytes);
  out.u32(0);  // the length, filled in once the key and value are written
  ValueCodec::writeKey(key, out);
  if (value) codec.writeValue(*value, out);
  const std::size_t length = out.size() + frame::kChecksumSize;
  assert(length <= std::numeric_limits<std::uint32_t>::max() && "a frame must fit a u32 length");
  out.patchU32(0, static_cast<std::uint32_t>(length));
  out.u32(frame::checksum(bytes));
  return bytes;
}

}  // namespace qm

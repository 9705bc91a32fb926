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

Status encodeReadableFrame(const ValueCodec& codec, const ValueCheck& check, const Key& key,
                           const Value& value, std::vector<std::uint8_t>& out) {
  if (const auto* text = std::get_if<std::string>(&key);
      text && text->size() > frame::kMaxTextKeyBytes) {
    return Status::failure("the key " + keyText(key) + " is longer than 255 bytes");
  }
  out = encodeFrame(codec, key, &value);
  DecodedFrame decoded;
  if (Status status = decodeFrame(out, codec, check, decoded); !status.isOk()) {
    out.clear();
    return Status::failure("the value would not read back: " + status.message());
  }
  return Status::ok();
}

}  // namespace qm

#include "storage/frame_encoder.h"

#include <cassert>
#include <limits>

#include "storage/byte_writer.h"
#include "storage/frame_format.h"

namespace qm {

namespace {

// Appends the frame of `value` (a deletion frame when null) under `key` to `out`.
void writeFrame(const ValueCodec& codec, const Key& key, const Value* value, ByteWriter& out) {
  out.u32(0);  // the length, filled in once the key and value are written
  ValueCodec::writeKey(key, out);
  if (value) codec.writeValue(*value, out);
  const std::size_t length = out.size() + frame::kChecksumSize;
  assert(length <= std::numeric_limits<std::uint32_t>::max() && "a frame must fit a u32 length");
  out.patchU32(0, static_cast<std::uint32_t>(length));
}

}  // namespace

std::vector<std::uint8_t> encodeFrame(const ValueCodec& codec, const Key& key, const Value* value) {
  std::vector<std::uint8_t> bytes;
  ByteWriter out(bytes);
  writeFrame(codec, key, value, out);
  out.u32(frame::checksum(bytes));
  return bytes;
}

Status encodeReadableFrame(const ValueCodec& codec, const ValueCheck& check, const Key& key,
                           const Value& value, ReadableFrame& out) {
  out.bytes_.clear();
  if (const auto* text = std::get_if<std::string>(&key);
      text && text->size() > frame::kMaxTextKeyBytes) {
    return Status::failure("the key " + keyText(key) + " is longer than 255 bytes");
  }
  // The writer marks whatever the reader would refuse as it writes it, so a frame is checked
  // without being decoded again; the store's own check is asked about the value as it is.
  std::vector<std::uint8_t> bytes;
  ByteWriter writer(bytes);
  writeFrame(codec, key, &value, writer);
  if (!writer.readable()) {
    return Status::failure("the value would not read back: " + writer.refusal());
  }
  if (check) {
    if (auto refused = check(value)) {
      return Status::failure("the value would not read back: " + *refused);
    }
  }
  writer.u32(frame::checksum(bytes));
  out.bytes_ = std::move(bytes);
  return Status::ok();
}

}  // namespace qm

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "storage/log_scanner.h"
#include "storage/status.h"
#include "storage/value.h"
#include "storage/value_codec.h"

namespace qm {

// One frame (frame_format.h) for `key`: the length, the key, `value` as a typed value, and the
// checksum. A null `value` pointer makes a deletion frame, which ends after the key.
std::vector<std::uint8_t> encodeFrame(const ValueCodec& codec, const Key& key, const Value* value);

// The bytes of one frame that opening would read back as it was written. Only
// encodeReadableFrame makes one, so a store handed one knows it has been checked.
class ReadableFrame {
 public:
  ReadableFrame() = default;
  std::span<const std::uint8_t> bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }

 private:
  friend Status encodeReadableFrame(const ValueCodec& codec, const ValueCheck& check,
                                    const Key& key, const Value& value, ReadableFrame& out);
  std::vector<std::uint8_t> bytes_;
};

// The frame of `value` under `key`, provided that opening would read it back: that decoding it
// with `codec` succeeds (the writer marks what the reader refuses) and that `check` accepts it,
// as for a frame found in the log. Fails, saying why, otherwise (a text that is not UTF-8, a key
// over 255 bytes): a store that wrote such a frame could not be opened again, and every slot in
// it would be lost.
Status encodeReadableFrame(const ValueCodec& codec, const ValueCheck& check, const Key& key,
                           const Value& value, ReadableFrame& out);

}  // namespace qm

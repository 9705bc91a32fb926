#pragma once

#include <cstdint>
#include <vector>

#include "storage/log_scanner.h"
#include "storage/status.h"
#include "storage/value.h"
#include "storage/value_codec.h"

namespace qm {

// One frame (frame_format.h) for `key`: the length, the key, `value` as a typed value, and the
// checksum. A null `value` pointer makes a deletion frame, which ends after the key.
std::vector<std::uint8_t> encodeFrame(const ValueCodec& codec, const Key& key, const Value* value);

// The frame of `value` under `key`, provided that opening would read it back: decoded with
// `codec` and passed by `check` as a frame found in the log is. Fails, saying why, otherwise (a
// text that is not UTF-8, a key over 255 bytes): a store that wrote such a frame could not be
// opened again, and every slot in it would be lost.
Status encodeReadableFrame(const ValueCodec& codec, const ValueCheck& check, const Key& key,
                           const Value& value, std::vector<std::uint8_t>& out);

}  // namespace qm

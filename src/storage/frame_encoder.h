#pragma once

#include <cstdint>
#include <vector>

#include "storage/value.h"
#include "storage/value_codec.h"

namespace qm {

// One frame (frame_format.h) for `key`: the length, the key, `value` as a typed value, and the
// checksum. A null `value` pointer makes a deletion frame, which ends after the key.
std::vector<std::uint8_t> encodeFrame(const ValueCodec& codec, const Key& key, const Value* value);

}  // namespace qm

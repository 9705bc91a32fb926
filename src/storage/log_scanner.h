#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "storage/status.h"
#include "storage/value.h"
#include "storage/value_codec.h"

namespace qm {

// Says why a decoded value does not belong in the store being opened, or nothing if it does.
using ValueCheck = std::function<std::optional<std::string>(const Value&)>;

// Where the latest frame of a live key lies in the log, and its decoded value.
struct LoggedValue {
  Value value;
  std::uint64_t offset = 0;
  std::uint32_t length = 0;
};

// What a scan of the whole log found.
struct LogScan {
  std::map<Key, LoggedValue> entries;  // the live keys
  std::uint64_t deletedCount = 0;      // frames that replaced or removed an earlier entry
  std::uint64_t validLength = 0;       // end of the last good frame: a damaged tail starts here
  std::uint64_t totalLength = 0;       // bytes scanned
  bool hasDamagedTail() const { return validLength < totalLength; }
};

// Reads the frames of a whole log image from offset 0 up to the end or to a damaged tail (a torn
// or corrupted frame). Fails, naming the frame's offset, when a frame whose checksum matches cannot
// be decoded or is refused by `check`; a failed scan decides nothing about the file.
Status scanLog(std::span<const std::uint8_t> log, const ValueCodec& codec, const ValueCheck& check,
               LogScan& out);

}  // namespace qm

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

// A stretch of the log that is not a frame: bytes damaged since they were written.
struct DamagedRange {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
  friend bool operator==(const DamagedRange&, const DamagedRange&) = default;
};

// What a scan of the whole log found.
struct LogScan {
  std::map<Key, LoggedValue> entries;  // the live keys
  std::uint64_t deletedCount = 0;      // frames that replaced or removed an earlier entry
  std::vector<DamagedRange> damaged;   // damage with good frames after it, in file order
  std::uint64_t validLength = 0;       // end of the last good frame: a damaged tail starts here
  std::uint64_t totalLength = 0;       // bytes scanned
  // Bytes after the last good frame: a write torn by a crash, or damage at the very end.
  bool hasDamagedTail() const { return validLength < totalLength; }
  // Damage anywhere: the log is not a clean sequence of frames.
  bool hasDamage() const { return !damaged.empty() || hasDamagedTail(); }
};

// One frame taken apart: its key, and its value unless it is a deletion frame.
struct DecodedFrame {
  Key key;
  std::optional<Value> value;
};

// Whether a whole frame starts at `at`: a length that fits in `log` and a checksum that matches.
// Returns its length, or 0 when there is none.
std::uint32_t frameAt(std::span<const std::uint8_t> log, std::size_t at);

// Decodes one frame (as frameAt found it) with `codec`, refusing values that `check` rejects.
// Fails, saying why, when its key or value cannot be read or bytes are left over.
Status decodeFrame(std::span<const std::uint8_t> frame, const ValueCodec& codec,
                   const ValueCheck& check, DecodedFrame& out);

// Reads the frames of a whole log image from offset 0. Bytes that are not a frame (a torn write,
// a damaged sector) end the frames only when no frame follows them: the scan looks for the next
// position where a frame checks out and carries on from there, so damage in the middle costs only
// the damaged frame. Fails, naming the frame's offset, when a frame whose checksum matches cannot
// be decoded or is refused by `check`; a failed scan decides nothing about the file.
Status scanLog(std::span<const std::uint8_t> log, const ValueCodec& codec, const ValueCheck& check,
               LogScan& out);

}  // namespace qm

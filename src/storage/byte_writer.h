#pragma once

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace qm {

// Appends little-endian numbers and raw bytes to a byte vector: how frames are built. A writer
// also notes when what it writes would be refused by the reader (ByteReader and ValueCodec), so
// that nothing unreadable ever reaches the log.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  // Appends one byte.
  void u8(std::uint8_t value) { out_.push_back(value); }
  // Appends a little-endian u32.
  void u32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  // Appends the 8 bytes of an IEEE 754 double, little-endian.
  void f64(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  // Appends raw bytes.
  void bytes(std::span<const std::uint8_t> data) {
    out_.insert(out_.end(), data.begin(), data.end());
  }
  // Overwrites the u32 at `at`, which must already have been written (the frame length).
  void patchU32(std::size_t at, std::uint32_t value) {
    assert(at + 4 <= out_.size() && "patchU32 past the end of what was written");
    for (int i = 0; i < 4; ++i) out_[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  // Bytes in the vector so far.
  std::size_t size() const { return out_.size(); }

  // Notes that what is being written would not read back, with why; the first reason is kept.
  // Writing goes on: the caller checks readable() before it uses the bytes.
  void refuse(std::string why) {
    if (refusal_.empty()) refusal_ = std::move(why);
  }
  bool readable() const { return refusal_.empty(); }
  // Why it would not read back; empty while readable.
  const std::string& refusal() const { return refusal_; }

  // Nesting of maps and records being written, matched against the reader's limit.
  int depth = 0;

 private:
  std::vector<std::uint8_t>& out_;
  std::string refusal_;
};

}  // namespace qm

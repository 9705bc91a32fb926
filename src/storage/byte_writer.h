#pragma once

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace qm {

// Appends little-endian numbers and raw bytes to a byte vector: how frames are built.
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

 private:
  std::vector<std::uint8_t>& out_;
};

}  // namespace qm

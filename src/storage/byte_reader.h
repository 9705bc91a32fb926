#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace qm {

// Reads little-endian numbers from a bounded span of bytes. Running past the end (or any other
// decode error reported through fail) makes the reader fail: later reads return zeros, and the
// first reason is kept. Callers check ok() before using what they read.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

  // One byte, or 0 after failing.
  std::uint8_t u8() {
    if (!need(1)) return 0;
    return data_[pos_++];
  }
  // A little-endian u32, or 0 after failing.
  std::uint32_t u32() {
    if (!need(4)) return 0;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= std::uint32_t{data_[pos_ + i]} << (8 * i);
    pos_ += 4;
    return value;
  }
  // A little-endian IEEE 754 double, or 0 after failing.
  double f64() {
    if (!need(8)) return 0;
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= std::uint64_t{data_[pos_ + i]} << (8 * i);
    pos_ += 8;
    return std::bit_cast<double>(bits);
  }
  // The next `count` bytes, or an empty span after failing.
  std::span<const std::uint8_t> bytes(std::size_t count) {
    if (!need(count)) return {};
    auto out = data_.subspan(pos_, count);
    pos_ += count;
    return out;
  }

  // Marks the read as failed with `why`, unless it already failed (the first reason wins).
  void fail(std::string why) {
    if (ok_) {
      ok_ = false;
      error_ = std::move(why);
    }
  }
  bool ok() const { return ok_; }
  // Why reading failed; empty while ok.
  const std::string& error() const { return error_; }
  std::size_t remaining() const { return data_.size() - pos_; }
  bool atEnd() const { return pos_ == data_.size(); }
  std::size_t position() const { return pos_; }

  // Nesting of maps and records being read: bounds the decoder's recursion on hostile input.
  int depth = 0;

 private:
  bool need(std::size_t count) {
    if (!ok_) return false;
    if (count > remaining()) {
      fail("the data ends early");
      return false;
    }
    return true;
  }

  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  bool ok_ = true;
  std::string error_;
};

}  // namespace qm

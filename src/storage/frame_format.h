#pragma once

// The save log's on-disk format. Everything the game keeps between runs is in one append-only
// file, game.store, as a sequence of frames and nothing else. This header describes the frames;
// value_codec writes and reads the typed values inside them, record_adapters the payloads of the
// game's own record types, frame_encoder builds frames and log_scanner reads them back.
//
// All multi-byte numbers are little-endian.
//
// Frame: one write of one key.
//
//   offset  size  content
//   0       4     L: the frame's total length in bytes, counting this field and the checksum
//   4       var   the key (see KeyKind)
//   then    var   the value: one typed value (see TypeCode); a deletion frame has none and
//                 ends right after the key
//   L - 4   4     checksum: CRC-32 of the L - 4 bytes from offset 0 (length, key and value)
//
// The checksum is the common CRC-32 (reflected polynomial 0xEDB88320, initial value and final XOR
// 0xFFFFFFFF), as zlib's crc32() and PNG compute it.
//
// Key: one kind byte, then
//   KeyKind::integer: a 4-byte unsigned integer;
//   KeyKind::text:    one byte n, then n bytes of UTF-8 (so a text key has at most 255 bytes).
// The game's keys are the slot numbers as text: "0" is the three bytes 01 01 30.
//
// Typed value: one type-code byte, then the payload that the code names (see TypeCode). A record
// type registered under identifier n is written with code 32 + n, followed by its own payload.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace qm::frame {

// Size of L, the length field at the start of every frame.
inline constexpr std::size_t kLengthSize = 4;
// Size of the checksum at the end of every frame.
inline constexpr std::size_t kChecksumSize = 4;
// The smallest L a reader accepts as a frame: the length field and the checksum. (A frame that
// small holds no key, so it cannot be decoded; it passes the size check and fails the decode.)
inline constexpr std::uint32_t kMinFrameLength = kLengthSize + kChecksumSize;

// The first byte of a key.
enum class KeyKind : std::uint8_t {
  integer = 0,  // then a u32
  text = 1,     // then a u8 byte count n and n bytes of UTF-8
};
inline constexpr std::size_t kMaxTextKeyBytes = 255;

// The first byte of a typed value.
enum class TypeCode : std::uint8_t {
  null = 0,           // no payload
  integer = 1,        // an 8-byte IEEE 754 double holding the integer; read back by truncation
  floatingPoint = 2,  // an 8-byte IEEE 754 double
  flag = 3,           // 1 byte: 1 true, 0 false; any non-zero byte reads as true
  text = 4,           // u32 byte count, then that many bytes of UTF-8; malformed UTF-8 is refused
  map = 11,           // u32 entry count, then per entry a typed key and a typed value, in order
  firstRecord = 32,   // 32 + n: a record of the type registered under identifier n
};
// Codes 5 to 10 and 12 (lists) and 16 to 18 (dates and big integers) belong to the format but the
// game never writes them; like every code without a reader, reading one fails.
inline constexpr std::uint32_t kMaxRecordTypeId =
    255 - static_cast<std::uint32_t>(TypeCode::firstRecord);

// The checksum stored at L - 4: CRC-32 of `bytes` (the frame's first L - 4 bytes).
inline std::uint32_t checksum(std::span<const std::uint8_t> bytes) {
  // zlib takes a uInt length; frames are at most 4 GiB - 1 bytes, so feed it in pieces.
  uLong crc = crc32(0L, Z_NULL, 0);
  while (!bytes.empty()) {
    const std::size_t piece = bytes.size() < (1u << 30) ? bytes.size() : (1u << 30);
    crc = crc32(crc, bytes.data(), static_cast<uInt>(piece));
    bytes = bytes.subspan(piece);
  }
  return static_cast<std::uint32_t>(crc);
}

}  // namespace qm::frame

#include "storage/log_scanner.h"

#include "storage/byte_reader.h"
#include "storage/frame_format.h"

namespace qm {

namespace {

std::uint32_t readU32At(std::span<const std::uint8_t> bytes, std::size_t at) {
  ByteReader in(bytes.subspan(at, 4));
  return in.u32();
}

Status undecodable(std::uint64_t offset, const std::string& why) {
  return Status::failure("the save record at offset " + std::to_string(offset) +
                         " cannot be read: " + why);
}

}  // namespace

std::uint32_t frameAt(std::span<const std::uint8_t> log, std::size_t at) {
  const std::size_t remaining = log.size() - at;
  // Fewer bytes than a length field: a write that stopped inside it.
  if (remaining < frame::kLengthSize) return 0;
  const std::uint32_t length = readU32At(log, at);
  // Too short to hold even its checksum: not a frame we wrote. Typically zeroes that a file
  // system left after a crash in space it had allocated but not yet filled.
  if (length < frame::kMinFrameLength) return 0;
  // Runs past the end of the file: a write that stopped part-way.
  if (length > remaining) return 0;
  // The bytes differ from those written: a torn write or a damaged sector.
  const auto body = log.subspan(at, length - frame::kChecksumSize);
  if (frame::checksum(body) != readU32At(log, at + length - frame::kChecksumSize)) return 0;
  return length;
}

Status decodeFrame(std::span<const std::uint8_t> frame, const ValueCodec& codec,
                   const ValueCheck& check, DecodedFrame& out) {
  ByteReader in(frame.subspan(frame::kLengthSize, frame.size() - frame::kMinFrameLength));
  auto key = ValueCodec::readKey(in);
  if (!key) return Status::failure("bad key: " + in.error());
  out.key = std::move(*key);
  out.value.reset();
  if (in.atEnd()) return Status::ok();  // a frame that ends after its key deletes the key
  out.value = codec.readValue(in);
  if (!out.value) return Status::failure(in.error());
  if (!in.atEnd()) {
    return Status::failure(std::to_string(in.remaining()) + " stray bytes after the value");
  }
  if (check) {
    if (auto refused = check(*out.value)) return Status::failure(*refused);
  }
  return Status::ok();
}

Status scanLog(std::span<const std::uint8_t> log, const ValueCodec& codec, const ValueCheck& check,
               LogScan& out) {
  out = LogScan{};
  out.totalLength = log.size();
  std::size_t pos = 0;
  while (pos < log.size()) {
    std::uint32_t length = frameAt(log, pos);
    if (length == 0) {
      // Not a frame. If a frame checks out further on, the bytes in between were damaged after
      // they were written and what follows is intact; if none does, this is a damaged tail.
      std::size_t next = pos + 1;
      while (next < log.size() && (length = frameAt(log, next)) == 0) ++next;
      if (length == 0) break;
      out.damaged.push_back({pos, next - pos});
      pos = next;
    }

    // The checksum matches, so these are the bytes some writer meant to write. If we cannot decode
    // them, the file comes from a format we do not understand: opening fails rather than cutting
    // away data that may be fine.
    DecodedFrame decoded;
    if (Status status = decodeFrame(log.subspan(pos, length), codec, check, decoded);
        !status.isOk()) {
      return undecodable(pos, status.message());
    }

    auto existing = out.entries.find(decoded.key);
    if (existing != out.entries.end()) ++out.deletedCount;
    if (decoded.value) {
      LoggedValue logged{std::move(*decoded.value), pos, length};
      if (existing != out.entries.end()) {
        existing->second = std::move(logged);
      } else {
        out.entries.emplace(std::move(decoded.key), std::move(logged));
      }
    } else if (existing != out.entries.end()) {
      out.entries.erase(existing);
    }
    pos += length;
    out.validLength = pos;
  }
  return Status::ok();
}

}  // namespace qm

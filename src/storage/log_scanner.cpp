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

Status scanLog(std::span<const std::uint8_t> log, const ValueCodec& codec, const ValueCheck& check,
               LogScan& out) {
  out = LogScan{};
  out.totalLength = log.size();
  std::size_t pos = 0;
  for (;;) {
    const std::size_t remaining = log.size() - pos;
    if (remaining == 0) break;  // a clean end

    // Fewer bytes than a length field: a write that stopped inside it.
    if (remaining < frame::kLengthSize) break;
    const std::uint32_t length = readU32At(log, pos);
    // Too short to hold even its checksum: not a frame we wrote. Typically zeroes that a file
    // system left after a crash in space it had allocated but not yet filled.
    if (length < frame::kMinFrameLength) break;
    // Runs past the end of the file: a write that stopped part-way.
    if (length > remaining) break;
    // The bytes differ from those written: a torn write or a damaged sector.
    const auto body = log.subspan(pos, length - frame::kChecksumSize);
    if (frame::checksum(body) != readU32At(log, pos + length - frame::kChecksumSize)) break;

    // The checksum matches, so these are the bytes some writer meant to write. If we cannot decode
    // them, the file comes from a format we do not understand: opening fails rather than cutting
    // away data that may be fine.
    ByteReader in(body.subspan(frame::kLengthSize));
    auto key = ValueCodec::readKey(in);
    if (!key) return undecodable(pos, "bad key: " + in.error());
    std::optional<Value> value;
    if (!in.atEnd()) {  // a frame that ends after its key deletes the key
      value = codec.readValue(in);
      if (!value) return undecodable(pos, in.error());
      if (!in.atEnd()) {
        return undecodable(pos, std::to_string(in.remaining()) + " stray bytes after the value");
      }
      if (check) {
        if (auto refused = check(*value)) return undecodable(pos, *refused);
      }
    }

    auto existing = out.entries.find(*key);
    if (existing != out.entries.end()) ++out.deletedCount;
    if (value) {
      LoggedValue logged{std::move(*value), pos, length};
      if (existing != out.entries.end()) {
        existing->second = std::move(logged);
      } else {
        out.entries.emplace(std::move(*key), std::move(logged));
      }
    } else if (existing != out.entries.end()) {
      out.entries.erase(existing);
    }
    pos += length;
  }
  out.validLength = pos;
  return Status::ok();
}

}  // namespace qm

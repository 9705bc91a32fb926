#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "storage/file_handle.h"
#include "storage/log_scanner.h"
#include "storage/status.h"
#include "storage/value.h"
#include "storage/value_codec.h"

namespace qm {

// A key-value store kept in an append-only log of frames (frame_format.h), with every value held
// in memory. Single-threaded: whoever owns it calls it from one thread at a time (StoreWriter
// gives it a thread of its own). Every put is on disk (written and synced) before it returns.
//
// Files, named after the store in lower case, in its home directory:
//   <name>.store   the log
//   <name>.lock    locked (flock) for as long as the store is open, so two games never share it
//   <name>.storec  compaction output; exists only while a compaction runs or after a crash in one
class Store {
 public:
  // The three files of store `name` in directory `home`.
  struct Files {
    std::filesystem::path directory;
    std::filesystem::path log;
    std::filesystem::path lock;
    std::filesystem::path compacted;
    static Files of(const std::filesystem::path& home, std::string_view name);
  };

  // Opens (creating if need be) store `name` in `home`, reading every value with `codec` and
  // refusing values that `check` rejects. Fails without changing any file when the lock is held
  // elsewhere or a frame cannot be decoded; otherwise repairs a damaged tail and finishes an
  // interrupted compaction. On success `out` holds the open store.
  static Status open(const std::filesystem::path& home, std::string_view name,
                     std::shared_ptr<const ValueCodec> codec, ValueCheck check,
                     std::unique_ptr<Store>& out);

  ~Store() = default;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // The value under `key`, or nullptr. Valid until the next put.
  const Value* get(const Key& key) const;
  // Every live key.
  std::vector<Key> keys() const;
  // Appends a frame for `key` and syncs it. On failure the log and the stored value are as before
  // the call. May compact the log afterwards (a failed compaction is logged and changes nothing).
  Status put(const Key& key, const Value& value);

  // Compact when more than this many frames are superseded...
  static constexpr std::uint64_t kCompactAfterDeleted = 60;
  // ...and they outnumber the live entries by this ratio.
  static constexpr double kCompactRatio = 0.15;
  // Compaction copies the live frames through a buffer of this many bytes.
  static constexpr std::size_t kCompactionBufferSize = 64000;

  std::size_t liveCount() const { return entries_.size(); }
  // Frames superseded since opening or the last compaction (those found while opening included).
  std::uint64_t deletedCount() const { return deletedCount_; }
  // Bytes of log: where the next frame goes.
  std::uint64_t logLength() const { return writeOffset_; }
  const Files& files() const { return files_; }

 private:
  Store(Files files, std::shared_ptr<const ValueCodec> codec) noexcept;
  static Status takeOverFiles(const Files& files, const LogScan& scan, bool logExists,
                              bool compactedExists, FileHandle& log);
  bool shouldCompact() const;
  Status compact();

  Files files_;
  std::shared_ptr<const ValueCodec> codec_;
  FileHandle lock_;
  FileHandle log_;  // read and written with pread and pwrite at explicit offsets
  std::map<Key, LoggedValue> entries_;
  std::uint64_t deletedCount_ = 0;
  std::uint64_t writeOffset_ = 0;
};

}  // namespace qm

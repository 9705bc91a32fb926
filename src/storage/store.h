#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "storage/file_handle.h"
#include "storage/file_observer.h"
#include "storage/frame_encoder.h"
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
//   <name>.store           the log
//   <name>.lock            locked (flock) for as long as the store is open, so two games never
//                          share it
//   <name>.storec          compaction output; exists only while a compaction runs or after a crash
//                          in one
//   <name>.store.damaged   a copy of a damaged log, made before opening repairs it; the two before
//                          it are kept as <name>.store.damaged.1 and .2
class Store {
 public:
  // The files of store `name` in directory `home`.
  struct Files {
    std::filesystem::path directory;
    std::filesystem::path log;
    std::filesystem::path lock;
    std::filesystem::path compacted;
    std::filesystem::path damaged;
    static Files of(const std::filesystem::path& home, std::string_view name);
  };

  // Opens (creating if need be) store `name` in `home`, reading every value with `codec` and
  // refusing values that `check` rejects. Fails without changing any file when the lock is held
  // elsewhere, a frame cannot be decoded or a damaged log cannot be copied aside; otherwise sets a
  // damaged log aside and repairs it, and finishes an interrupted compaction. On success `out`
  // holds the open store. Every file operation is shown to `observer` if one is given.
  static Status open(const std::filesystem::path& home, std::string_view name,
                     std::shared_ptr<const ValueCodec> codec, ValueCheck check,
                     std::unique_ptr<Store>& out, FileObserver* observer = nullptr);

  // What the files of a store hold at this moment.
  struct Inspection {
    std::filesystem::path source;  // the file read; empty when the store has no log yet
    LogScan scan;
  };
  // Reads store `name` in `home` as opening would, without creating, locking, repairing or
  // writing anything, so it also reads a store that a running game holds or that lies on
  // read-only media. Fails when `home` or the log cannot be read or a frame cannot be decoded.
  static Status inspect(const std::filesystem::path& home, std::string_view name,
                        const ValueCodec& codec, const ValueCheck& check, Inspection& out);

  ~Store() = default;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // The value under `key`, or nullptr. Valid until the next put.
  const Value* get(const Key& key) const;
  // Every live key.
  std::vector<Key> keys() const;
  // Appends a frame for `key` and syncs it. Fails, with the log and the stored value as before the
  // call, when the frame cannot be written and synced or would not read back (a text that is not
  // UTF-8, say). May compact the log afterwards: a compaction that fails before switching logs is
  // logged and changes nothing; one whose switch cannot be made durable fails the put, and every
  // later put until it is.
  Status put(const Key& key, const Value& value);
  // The same with the frame already encoded and checked by encodeReadableFrame, with this store's
  // codec and check, for `value` under `key` (StoreWriter does that on the caller's thread).
  Status put(const Key& key, const Value& value, const ReadableFrame& frame);

  // Compact when more than this many frames are superseded...
  static constexpr std::uint64_t kCompactAfterDeleted = 60;
  // ...and they outnumber the live entries by this ratio.
  static constexpr double kCompactRatio = 0.15;
  // Compaction copies the live frames through a buffer of this many bytes.
  static constexpr std::size_t kCompactionBufferSize = 64000;
  // How many copies of damaged logs are kept: game.store.damaged, .damaged.1 and .damaged.2.
  static constexpr int kDamagedCopiesKept = 3;

  std::size_t liveCount() const { return entries_.size(); }
  // Frames superseded since opening or the last compaction (those found while opening included).
  std::uint64_t deletedCount() const { return deletedCount_; }
  // Bytes of log: where the next frame goes.
  std::uint64_t logLength() const { return writeOffset_; }
  const Files& files() const { return files_; }
  // How the store reads and checks values; immutable, so other threads may use them too.
  const std::shared_ptr<const ValueCodec>& codec() const { return codec_; }
  const ValueCheck& check() const { return check_; }

 private:
  Store(Files files, std::shared_ptr<const ValueCodec> codec, ValueCheck check,
        FileObserver* observer) noexcept;
  static Status takeOverFiles(const Files& files, bool logExists, bool compactedExists,
                              FileObserver* observer, FileHandle& log, bool& nameUnsynced);
  static Status setAside(const Files& files, std::span<const std::uint8_t> bytes,
                         FileObserver* observer);
  Status repair(const LogScan& scan);
  bool shouldCompact() const;
  Status compact();

  Files files_;
  std::shared_ptr<const ValueCodec> codec_;
  ValueCheck check_;
  FileObserver* observer_ = nullptr;
  FileHandle lock_;
  FileHandle log_;  // read and written with pread and pwrite at explicit offsets
  std::map<Key, LoggedValue> entries_;
  std::uint64_t deletedCount_ = 0;
  std::uint64_t writeOffset_ = 0;
  // The log's name in the directory is not known to be on disk (its directory sync failed): a put
  // counts as saved only once a retried directory sync succeeds.
  bool directoryUnsynced_ = false;
};

}  // namespace qm

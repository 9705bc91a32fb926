#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace qm {

// One operation of the store on its files. The store's durability rests on the order of these
// (a frame is synced before the next is written; a compacted log is synced, renamed and its
// directory synced), so tests watch them through a FileObserver and can fail any one of them.
struct FileOp {
  enum class Kind {
    open,           // `path` opened with open(2) `flags` as `handle`
    read,           // from `handle`
    write,          // `bytes` written to `handle` at `offset`
    syncData,       // fdatasync of `handle`
    syncAll,        // fsync of `handle`
    truncate,       // `handle` cut (or extended) to `offset` bytes
    rename,         // `path` renamed to `target`, replacing it
    remove,         // `path` deleted
    syncDirectory,  // fsync of the directory `path`: its entries become durable
  };

  Kind kind = Kind::open;
  std::uint64_t handle = 0;  // which open file: a number no other opening in this process had
  std::filesystem::path path;
  std::filesystem::path target;
  int flags = 0;
  std::uint64_t offset = 0;
  std::span<const std::uint8_t> bytes;
};

// Sees every file operation of a store that was opened with it, in the order they happen.
class FileObserver {
 public:
  virtual ~FileObserver() = default;

  // Called before `op` is carried out. A non-zero errno value fails the operation with that
  // error instead, leaving the file untouched: how tests make a disk fail at a chosen moment.
  virtual int before(const FileOp& op) = 0;
  // Called after `op` was carried out, with 0 or the errno value it failed with.
  virtual void after(const FileOp& op, int error) = 0;
};

}  // namespace qm

#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "storage/status.h"

namespace qm {

// An open file descriptor, closed when the handle goes. Every call returns a Status whose message
// names the file and the system's reason; nothing throws.
class FileHandle {
 public:
  enum class LockOutcome { acquired, heldElsewhere, failed };

  FileHandle() = default;
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { close(); }

  // Opens `path` with open(2) `flags` (close-on-exec is always added, so a child process never
  // inherits the lock or the log). `mode` applies when O_CREAT creates the file.
  static Status open(const std::filesystem::path& path, int flags, FileHandle& out,
                     mode_t mode = 0644);

  bool isOpen() const { return fd_ >= 0; }
  // Closes the descriptor (releasing any flock taken through it). Safe on a closed handle.
  void close();

  // Reads the whole file from offset 0 into `out`.
  Status readAll(std::vector<std::uint8_t>& out) const;
  // Reads exactly `into.size()` bytes at `offset`; a file that ends first is an error.
  Status readExactlyAt(std::span<std::uint8_t> into, std::uint64_t offset) const;
  // Writes all of `bytes` at `offset`, continuing after short writes.
  Status writeAllAt(std::span<const std::uint8_t> bytes, std::uint64_t offset) const;
  // fdatasync: what was written reaches the disk, with the metadata needed to read it back.
  Status syncData() const;
  // fsync: the data and all metadata (for a directory: its entries) reach the disk.
  Status syncAll() const;
  // Cuts or extends the file to `length` bytes.
  Status truncate(std::uint64_t length) const;
  // Takes an exclusive flock without waiting. `why` gets the reason unless it is acquired.
  LockOutcome tryLockExclusive(std::string& why) const;

 private:
  Status failure(const char* what) const;

  int fd_ = -1;
  std::string name_;  // the file's path, for messages
};

// fsync on a directory: makes a rename, creation or deletion inside it durable.
Status syncDirectory(const std::filesystem::path& directory);

}  // namespace qm

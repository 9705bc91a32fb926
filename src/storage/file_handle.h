#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "storage/file_observer.h"
#include "storage/status.h"

namespace qm {

// An open file descriptor, closed when the handle goes. Every call returns a Status whose message
// names the file and the system's reason; nothing throws. A handle opened with a FileObserver
// shows it each operation before and after carrying it out.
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
  // inherits the lock or the log). `mode` applies when O_CREAT creates the file. On a failure,
  // errno holds its reason.
  static Status open(const std::filesystem::path& path, int flags, FileHandle& out,
                     FileObserver* observer = nullptr, mode_t mode = 0644);

  bool isOpen() const { return fd_ >= 0; }
  // Closes the descriptor (releasing any flock taken through it). Safe on a closed handle.
  void close();
  // The file was renamed to `path`: messages name it from now on.
  void renamedTo(const std::filesystem::path& path) { name_ = path.string(); }
  // The path the file was opened under (or last renamed to).
  const std::string& name() const { return name_; }

  // Reads the whole file from offset 0 into `out`.
  Status readAll(std::vector<std::uint8_t>& out) const;
  // Reads the file from offset 0 into `out`, at most `limit` bytes of it. Like readAll, a file
  // that is not a regular one (a directory, a pipe, a device) is an error.
  Status readAtMost(std::vector<std::uint8_t>& out, std::size_t limit) const;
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
  // An operation of `kind` on this handle, as the observer is shown it.
  FileOp op(FileOp::Kind kind) const;
  Status failure(const char* what) const;

  int fd_ = -1;
  std::string name_;  // the file's path, for messages
  FileObserver* observer_ = nullptr;
  std::uint64_t id_ = 0;
};

// fsync on a directory: makes a rename, creation or deletion inside it durable.
Status syncDirectory(const std::filesystem::path& directory, FileObserver* observer = nullptr);
// rename(2): `from` takes the name `to`, replacing what had it, in one step.
Status renameFile(const std::filesystem::path& from, const std::filesystem::path& to,
                  FileObserver* observer = nullptr);
// unlink(2) of `path`; a file that is already gone is not an error.
Status removeFile(const std::filesystem::path& path, FileObserver* observer = nullptr);

}  // namespace qm

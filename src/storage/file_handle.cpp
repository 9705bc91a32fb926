/*
 * Wraps the POSIX file calls so that failures come back as a Status with a readable text and the
 * errno value. Reads, writes, syncs, truncation, opening, renaming and removal run through
 * observed(), which lets an observer see each one or fail it beforehand; closing and locking do
 * not. A handle keeps the observer it was opened with and an id that ties its later operations to
 * that opening. Inside the handle's methods the error travels as a returned value and is put back
 * into errno just before failure() reads it.
 */
#include "storage/file_handle.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

namespace qm {

namespace {

std::string systemError(int error) {
  return std::strerror(error);
}

// Incremented before use, so the first handle opened gets 1 and 0 is left for one that was moved
// from. Atomic, so that threads opening files at once get different ids.
std::atomic<std::uint64_t> lastHandleId{0};

// Runs `body` (which returns 0 or an errno value) between the observer's two calls, unless the
// observer fails the operation first. Returns the errno value the operation ended with.
template <class Body>
int observed(FileObserver* observer, const FileOp& op, Body&& body) {
  if (observer) {
    // An injected error skips both the body and after(), so the system is never called and the
    // observer gets no second call.
    if (const int injected = observer->before(op)) return injected;
  }
  const int error = body();
  if (observer) observer->after(op, error);
  return error;
}

// An operation of `kind` on `path`, the other fields to be filled in by the caller.
FileOp fileOp(FileOp::Kind kind, const std::filesystem::path& path) {
  FileOp op;
  op.kind = kind;
  op.path = path;
  return op;
}

// Calls `call` again while it fails with EINTR; 0 or the errno value it failed with.
template <class Call>
int retrying(Call&& call) {
  // Fits only calls that return 0 on success; those that return a descriptor or a byte count have
  // their own loops.
  int result;
  do {
    result = call();
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

}  // namespace

// The source is left with -1, so closing it does nothing. Otherwise two handles would close one
// descriptor number, which might by then belong to another file.
FileHandle::FileHandle(FileHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      name_(std::move(other.name_)),
      observer_(std::exchange(other.observer_, nullptr)),
      id_(std::exchange(other.id_, 0)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    // Releases the descriptor held so far, which would leak once overwritten. The check for
    // self-assignment above keeps this from closing the very file being moved.
    close();
    fd_ = std::exchange(other.fd_, -1);
    name_ = std::move(other.name_);
    observer_ = std::exchange(other.observer_, nullptr);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

Status FileHandle::open(const std::filesystem::path& path, int flags, FileHandle& out,
                        FileObserver* observer, mode_t mode) {
  // The old file is closed before the new one is tried, so a failed open leaves `out` without a
  // file.
  out.close();
  FileOp op = fileOp(FileOp::Kind::open, path);
  // Taken before the attempt so the observer sees the id the handle will carry; a failed open uses
  // up a number too.
  op.handle = ++lastHandleId;
  op.flags = flags;
  int fd = -1;
  const int error = observed(observer, op, [&] {
    do {
      // O_CLOEXEC keeps the descriptor from passing to a program started with exec.
      fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? errno : 0;
  });
  if (error != 0) {
    Status failed =
        Status::failure("cannot open " + path.string() + ": " + systemError(error), error);
    errno = error;  // callers may tell a missing file from others, as after open(2)
    return failed;
  }
  out.fd_ = fd;
  out.name_ = path.string();
  out.observer_ = observer;
  out.id_ = op.handle;
  return Status::ok();
}

void FileHandle::close() {
  if (fd_ >= 0) {
    ::close(fd_);  // nothing useful to do on failure: data that must last was synced before
    fd_ = -1;
  }
}

FileOp FileHandle::op(FileOp::Kind kind) const {
  FileOp o = fileOp(kind, name_);
  o.handle = id_;
  return o;
}

Status FileHandle::failure(const char* what) const {
  // Saved first, because building the text may change errno. Callers must set errno right before
  // calling.
  const int error = errno;
  return Status::failure(std::string("cannot ") + what + " " + name_ + ": " + systemError(error),
                         error);
}

Status FileHandle::readAll(std::vector<std::uint8_t>& out) const {
  return readAtMost(out, std::numeric_limits<std::size_t>::max());
}

// Reads from the start of the file with pread, which leaves the file position alone. A result of
// exactly `limit` bytes does not tell whether the file goes on. After a read error `out` keeps the
// bytes that came before it.
Status FileHandle::readAtMost(std::vector<std::uint8_t>& out, std::size_t limit) const {
  out.clear();
  bool regular = true;
  const int error = observed(observer_, op(FileOp::Kind::read), [&] {
    struct stat info {};
    if (fstat(fd_, &info) != 0) return errno;
    // A pipe or a device has no useful size and might block or never end. No errno value fits this
    // case, so it leaves the lambda through the flag.
    if (!S_ISREG(info.st_mode)) {
      regular = false;
      return 0;
    }
    // The size only saves reallocations; the loop below runs to the real end or the limit, even if
    // the file changes meanwhile.
    out.reserve(std::min(static_cast<std::size_t>(info.st_size), limit));
    std::uint8_t buffer[65536];
    while (out.size() < limit) {
      const std::size_t want = std::min(sizeof buffer, limit - out.size());
      const ssize_t n = pread(fd_, buffer, want, static_cast<off_t>(out.size()));
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (n == 0) return 0;
      out.insert(out.end(), buffer, buffer + n);
    }
    return 0;
  });
  if (!regular) return Status::failure("cannot read " + name_ + ": it is not a regular file");
  // The observer may have changed errno, or injected an error that never set it, so it is set here
  // for failure() to read.
  errno = error;
  return error == 0 ? Status::ok() : failure("read");
}

Status FileHandle::readExactlyAt(std::span<std::uint8_t> into, std::uint64_t offset) const {
  FileOp o = op(FileOp::Kind::read);
  o.offset = offset;
  bool ended = false;
  const int error = observed(observer_, o, [&] {
    std::size_t done = 0;
    while (done < into.size()) {
      // pread may return fewer bytes than asked: if 60 of 100 arrive, the next call asks for 40 at
      // offset + 60.
      const ssize_t n =
          pread(fd_, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (n == 0) {
        // Zero bytes is the end of the file, not an error with an errno, so the flag carries it
        // out and the observer's after() is told 0.
        ended = true;
        return 0;
      }
      done += static_cast<std::size_t>(n);
    }
    return 0;
  });
  if (ended) return Status::failure("unexpected end of file in " + name_);
  errno = error;
  return error == 0 ? Status::ok() : failure("read");
}

// Writes at an absolute offset, going on after short writes. If a later part fails, the parts
// already written stay in the file.
Status FileHandle::writeAllAt(std::span<const std::uint8_t> bytes, std::uint64_t offset) const {
  FileOp o = op(FileOp::Kind::write);
  o.offset = offset;
  o.bytes = bytes;
  const int error = observed(observer_, o, [&] {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n =
          pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      done += static_cast<std::size_t>(n);
    }
    return 0;
  });
  errno = error;
  return error == 0 ? Status::ok() : failure("write");
}

// fdatasync flushes the contents and what is needed to read them back, such as a new size, but may
// leave out timestamps; syncAll() flushes those as well.
Status FileHandle::syncData() const {
  const int error = observed(observer_, op(FileOp::Kind::syncData),
                             [&] { return retrying([&] { return fdatasync(fd_); }); });
  errno = error;
  return error == 0 ? Status::ok() : failure("sync");
}

Status FileHandle::syncAll() const {
  const int error = observed(observer_, op(FileOp::Kind::syncAll),
                             [&] { return retrying([&] { return fsync(fd_); }); });
  errno = error;
  return error == 0 ? Status::ok() : failure("sync");
}

Status FileHandle::truncate(std::uint64_t length) const {
  FileOp o = op(FileOp::Kind::truncate);
  // For a truncation the operation's offset carries the new length.
  o.offset = length;
  const int error = observed(observer_, o, [&] {
    return retrying([&] { return ftruncate(fd_, static_cast<off_t>(length)); });
  });
  errno = error;
  return error == 0 ? Status::ok() : failure("truncate");
}

FileHandle::LockOutcome FileHandle::tryLockExclusive(std::string& why) const {
  // LOCK_NB makes flock answer at once instead of waiting. The lock belongs to this opening of the
  // file, so a second open of it is refused even within the same process.
  const int error = retrying([&] { return flock(fd_, LOCK_EX | LOCK_NB); });
  if (error == 0) return LockOutcome::acquired;
  why = "cannot lock " + name_ + ": " + systemError(error);
  errno = error;  // the caller may report it, as after flock(2)
  return error == EWOULDBLOCK ? LockOutcome::heldElsewhere : LockOutcome::failed;
}

// Syncing a file does not by itself make its directory entry last; after a create, rename or
// remove the directory needs its own fsync.
Status syncDirectory(const std::filesystem::path& directory, FileObserver* observer) {
  const FileOp op = fileOp(FileOp::Kind::syncDirectory, directory);
  const int error = observed(observer, op, [&] {
    int fd;
    do {
      fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno;
    // The result is kept before the descriptor is closed, so close cannot alter the error
    // reported.
    const int synced = retrying([&] { return fsync(fd); });
    ::close(fd);
    return synced;
  });
  if (error == 0) return Status::ok();
  return Status::failure(
      "cannot sync the directory " + directory.string() + ": " + systemError(error), error);
}

Status renameFile(const std::filesystem::path& from, const std::filesystem::path& to,
                  FileObserver* observer) {
  FileOp op = fileOp(FileOp::Kind::rename, from);
  op.target = to;
  // rename replaces an existing target in one step, so a reader finds either the old file or the
  // new one.
  const int error =
      observed(observer, op, [&] { return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno; });
  if (error == 0) return Status::ok();
  return Status::failure(
      "cannot rename " + from.string() + " to " + to.string() + ": " + systemError(error), error);
}

Status removeFile(const std::filesystem::path& path, FileObserver* observer) {
  const FileOp op = fileOp(FileOp::Kind::remove, path);
  // A file that is already gone counts as removed, so removing twice succeeds.
  const int error = observed(
      observer, op, [&] { return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno; });
  if (error == 0) return Status::ok();
  return Status::failure("cannot remove " + path.string() + ": " + systemError(error), error);
}

}  // namespace qm

#include "storage/file_handle.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace qm {

namespace {

std::string systemError(int error) {
  return std::strerror(error);
}

}  // namespace

FileHandle::FileHandle(FileHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), name_(std::move(other.name_)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    name_ = std::move(other.name_);
  }
  return *this;
}

Status FileHandle::open(const std::filesystem::path& path, int flags, FileHandle& out,
                        mode_t mode) {
  out.close();
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Status::failure("cannot open " + path.string() + ": " + systemError(errno));
  out.fd_ = fd;
  out.name_ = path.string();
  return Status::ok();
}

void FileHandle::close() {
  if (fd_ >= 0) {
    ::close(fd_);  // nothing useful to do on failure: data that must last was synced before
    fd_ = -1;
  }
}

Status FileHandle::failure(const char* what) const {
  return Status::failure(std::string("cannot ") + what + " " + name_ + ": " + systemError(errno));
}

Status FileHandle::readAll(std::vector<std::uint8_t>& out) const {
  out.clear();
  struct stat info {};
  if (fstat(fd_, &info) != 0) return failure("inspect");
  if (!S_ISREG(info.st_mode)) {
    return Status::failure("cannot read " + name_ + ": it is not a regular file");
  }
  out.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t buffer[65536];
  std::uint64_t offset = 0;
  for (;;) {
    const ssize_t n = pread(fd_, buffer, sizeof buffer, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return failure("read");
    }
    if (n == 0) return Status::ok();
    out.insert(out.end(), buffer, buffer + n);
    offset += static_cast<std::uint64_t>(n);
  }
}

Status FileHandle::readExactlyAt(std::span<std::uint8_t> into, std::uint64_t offset) const {
  std::size_t done = 0;
  while (done < into.size()) {
    const ssize_t n =
        pread(fd_, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return failure("read");
    }
    if (n == 0) return Status::failure("unexpected end of file in " + name_);
    done += static_cast<std::size_t>(n);
  }
  return Status::ok();
}

Status FileHandle::writeAllAt(std::span<const std::uint8_t> bytes, std::uint64_t offset) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return failure("write");
    }
    done += static_cast<std::size_t>(n);
  }
  return Status::ok();
}

Status FileHandle::syncData() const {
  int result;
  do {
    result = fdatasync(fd_);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? Status::ok() : failure("sync");
}

Status FileHandle::syncAll() const {
  int result;
  do {
    result = fsync(fd_);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? Status::ok() : failure("sync");
}

Status FileHandle::truncate(std::uint64_t length) const {
  int result;
  do {
    result = ftruncate(fd_, static_cast<off_t>(length));
  } while (result != 0 && errno == EINTR);
  return result == 0 ? Status::ok() : failure("truncate");
}

FileHandle::LockOutcome FileHandle::tryLockExclusive(std::string& why) const {
  int result;
  do {
    result = flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return LockOutcome::acquired;
  why = "cannot lock " + name_ + ": " + systemError(errno);
  return errno == EWOULDBLOCK ? LockOutcome::heldElsewhere : LockOutcome::failed;
}

Status syncDirectory(const std::filesystem::path& directory) {
  FileHandle dir;
  Status opened = FileHandle::open(directory, O_RDONLY | O_DIRECTORY, dir);
  if (!opened.isOk()) return opened;
  return dir.syncAll();
}

}  // namespace qm

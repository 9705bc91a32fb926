#include "storage/store.h"

#include <fcntl.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <system_error>

#include "storage/console_log.h"
#include "storage/frame_encoder.h"
#include "storage/frame_format.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

// Whether `path` exists; `error` is set when that cannot be told (a permission problem, say).
bool pathExists(const fs::path& path, std::error_code& error) {
  const auto status = fs::symlink_status(path, error);
  if (error == std::errc::no_such_file_or_directory) error.clear();
  return !error && fs::exists(status);
}

}  // namespace

Store::Files Store::Files::of(const fs::path& home, std::string_view name) {
  std::string directory = home.string();
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  std::string base(name);
  std::transform(base.begin(), base.end(), base.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const fs::path dir(directory);
  return Files{dir, dir / (base + ".store"), dir / (base + ".lock"), dir / (base + ".storec")};
}

Store::Store(Files files, std::shared_ptr<const ValueCodec> codec) noexcept
    : files_(std::move(files)), codec_(std::move(codec)) {}

Status Store::open(const fs::path& home, std::string_view name,
                   std::shared_ptr<const ValueCodec> codec, ValueCheck check,
                   std::unique_ptr<Store>& out) {
  assert(codec && "a store needs a codec");
  assert(!name.empty() && "a store needs a name");
  out.reset();
  if (home.empty()) return Status::failure("there is no save directory");
  const Files files = Files::of(home, name);

  std::error_code error;
  fs::create_directories(files.directory, error);
  if (error) {
    return Status::failure("cannot create the save directory " + files.directory.string() + ": " +
                           error.message());
  }

  // The lock comes before anything else that touches the store's files. Another running game
  // holds it for as long as it plays; everything below (promoting, deleting or truncating) would
  // change files under its feet, so a second opener must stop here.
  FileHandle lock;
  Status status = FileHandle::open(files.lock, O_RDWR | O_CREAT, lock);
  if (!status.isOk()) return status;
  std::string why;
  switch (lock.tryLockExclusive(why)) {
    case FileHandle::LockOutcome::acquired:
      break;
    case FileHandle::LockOutcome::heldElsewhere:
      return Status::failure("the saves in " + files.directory.string() +
                             " are in use by another running game (" + files.lock.string() +
                             " is locked)");
    case FileHandle::LockOutcome::failed:
      return Status::failure(why);
  }

  const bool logExists = pathExists(files.log, error);
  if (error)
    return Status::failure("cannot inspect " + files.log.string() + ": " + error.message());
  const bool compactedExists = pathExists(files.compacted, error);
  if (error) {
    return Status::failure("cannot inspect " + files.compacted.string() + ": " + error.message());
  }

  // Read and decode everything before deciding anything: a store that fails to open must leave
  // every file exactly as it found it, so the player's saves can still be rescued by a newer game.
  const fs::path& source = logExists ? files.log : files.compacted;
  std::vector<std::uint8_t> bytes;
  if (logExists || compactedExists) {
    FileHandle reader;
    status = FileHandle::open(source, O_RDONLY, reader);
    if (status.isOk()) status = reader.readAll(bytes);
    if (!status.isOk()) return status;
  }
  LogScan scan;
  status = scanLog(bytes, *codec, check, scan);
  if (!status.isOk()) return Status::failure(source.string() + ": " + status.message());

  FileHandle log;
  status = takeOverFiles(files, scan, logExists, compactedExists, log);
  if (!status.isOk()) return status;

  out.reset(new Store(files, std::move(codec)));
  out->lock_ = std::move(lock);
  out->log_ = std::move(log);
  out->entries_ = std::move(scan.entries);
  out->deletedCount_ = scan.deletedCount;
  out->writeOffset_ = scan.validLength;
  return Status::ok();
}

Status Store::takeOverFiles(const Files& files, const LogScan& scan, bool logExists,
                            bool compactedExists, FileHandle& log) {
  std::error_code error;
  if (logExists && compactedExists) {
    // A compaction stopped before its rename. The log is whole; the copy may not be. Drop it.
    fs::remove(files.compacted, error);
    if (error) {
      consoleLine("cannot remove the stale " + files.compacted.string() + ": " + error.message());
    }
  } else if (compactedExists) {
    // The log is gone but a compacted copy is here: a writer that deletes the log before renaming
    // its copy was stopped in between. The copy holds every live entry; it becomes the log.
    consoleLine("restoring the save log " + files.log.string() + " from its compacted copy");
    fs::rename(files.compacted, files.log, error);
    if (error) {
      return Status::failure("cannot rename " + files.compacted.string() + " to " +
                             files.log.string() + ": " + error.message());
    }
  }

  Status status = FileHandle::open(files.log, O_RDWR | O_CREAT, log);
  if (!status.isOk()) return status;
  if (!logExists) {
    // The log was just created or renamed into place: make its name durable.
    if (Status synced = syncDirectory(files.directory); !synced.isOk()) {
      consoleLine(synced.message());
    }
  }

  if (scan.hasDamagedTail()) {
    // A write torn by a crash (or bytes damaged since) left a tail that is not a whole frame.
    // Everything before it is intact; cut the tail so new frames follow the last good one.
    consoleLine("repairing the damaged save log " + files.log.string() + ": dropping " +
                std::to_string(scan.totalLength - scan.validLength) + " bytes from offset " +
                std::to_string(scan.validLength));
    status = log.truncate(scan.validLength);
    if (status.isOk()) status = log.syncData();
    if (!status.isOk()) return status;
  }
  return Status::ok();
}

const Value* Store::get(const Key& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second.value;
}

std::vector<Key> Store::keys() const {
  std::vector<Key> out;
  out.reserve(entries_.size());
  for (const auto& [key, logged] : entries_) out.push_back(key);
  return out;
}

Status Store::put(const Key& key, const Value& value) {
  assert(log_.isOpen() && "put on a store that is not open");
  const std::vector<std::uint8_t> frame = encodeFrame(*codec_, key, &value);

  // Written and synced before anything else happens: once put returns ok the save survives a
  // crash, and the next frame is never written ahead of this one.
  Status status = log_.writeAllAt(frame, writeOffset_);
  if (status.isOk()) status = log_.syncData();
  if (!status.isOk()) {
    // Take back whatever part of the frame reached the file, so the log ends where it did. Should
    // that fail too, the next frame overwrites the remains, or opening cuts them as a damaged tail.
    (void)log_.truncate(writeOffset_);
    return Status::failure("cannot save " + keyText(key) + ": " + status.message());
  }

  LoggedValue logged{value, writeOffset_, static_cast<std::uint32_t>(frame.size())};
  auto [it, inserted] = entries_.try_emplace(key, std::move(logged));
  if (!inserted) {
    it->second = std::move(logged);
    ++deletedCount_;
  }
  writeOffset_ += frame.size();

  if (shouldCompact()) {
    if (Status compacted = compact(); !compacted.isOk()) {
      consoleLine("cannot compact the save log: " + compacted.message());
    }
  }
  return Status::ok();
}

bool Store::shouldCompact() const {
  // deleted / live > ratio, written so that an empty store (all keys deleted) also compacts.
  return deletedCount_ > kCompactAfterDeleted &&
         static_cast<double>(deletedCount_) > kCompactRatio * static_cast<double>(entries_.size());
}

Status Store::compact() {
  // Live frames in the order they lie in the log, so the copy keeps their relative order.
  std::vector<LoggedValue*> frames;
  frames.reserve(entries_.size());
  for (auto& [key, logged] : entries_) frames.push_back(&logged);
  std::sort(frames.begin(), frames.end(),
            [](const LoggedValue* a, const LoggedValue* b) { return a->offset < b->offset; });

  FileHandle copy;
  Status status = FileHandle::open(files_.compacted, O_RDWR | O_CREAT | O_TRUNC, copy);
  if (!status.isOk()) return status;

  // Copy the frames' bytes unchanged, writing whenever a buffer's worth is pending.
  std::vector<std::uint8_t> pending;
  pending.reserve(kCompactionBufferSize);
  std::uint64_t copied = 0;
  auto writePending = [&]() {
    Status written = copy.writeAllAt(pending, copied);
    copied += pending.size();
    pending.clear();
    return written;
  };
  for (const LoggedValue* f : frames) {
    const std::size_t start = pending.size();
    pending.resize(start + f->length);
    status = log_.readExactlyAt(std::span(pending).subspan(start), f->offset);
    if (!status.isOk()) return status;  // the log is left as it was; opening drops the copy
    if (pending.size() >= kCompactionBufferSize) {
      status = writePending();
      if (!status.isOk()) return status;
    }
  }
  if (!pending.empty()) {
    status = writePending();
    if (!status.isOk()) return status;
  }
  status = copy.syncData();
  if (!status.isOk()) return status;

  // The copy is complete and on disk. Renaming it over the log is the one step that switches; a
  // crash before it leaves the old log (and a copy that opening deletes), after it the new one.
  std::error_code error;
  fs::rename(files_.compacted, files_.log, error);
  if (error) {
    return Status::failure("cannot rename " + files_.compacted.string() + " to " +
                           files_.log.string() + ": " + error.message());
  }
  if (Status synced = syncDirectory(files_.directory); !synced.isOk()) {
    // The switch has happened for this run; only its durability across a power cut is in doubt.
    consoleLine("compaction: " + synced.message());
  }

  // The handle we wrote the copy through now names the log.
  log_ = std::move(copy);
  std::uint64_t offset = 0;
  for (LoggedValue* f : frames) {
    f->offset = offset;
    offset += f->length;
  }
  writeOffset_ = offset;
  deletedCount_ = 0;
  return Status::ok();
}

}  // namespace qm

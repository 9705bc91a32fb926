#include "storage/store.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cerrno>
#include <cstring>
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

fs::path withSuffix(const fs::path& path, const std::string& suffix) {
  return fs::path(path.string() + suffix);
}

// Reads the whole file at `path` into `bytes`.
Status readWholeFile(const fs::path& path, std::vector<std::uint8_t>& bytes) {
  FileHandle reader;
  Status status = FileHandle::open(path, O_RDONLY, reader);
  if (status.isOk()) status = reader.readAll(bytes);
  return status;
}

}  // namespace

Store::Files Store::Files::of(const fs::path& home, std::string_view name) {
  std::string directory = home.string();
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  std::string base(name);
  std::transform(base.begin(), base.end(), base.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const fs::path dir(directory);
  return Files{dir, dir / (base + ".store"), dir / (base + ".lock"), dir / (base + ".storec"),
               dir / (base + ".store.damaged")};
}

Store::Store(Files files, std::shared_ptr<const ValueCodec> codec, ValueCheck check,
             FileObserver* observer) noexcept
    : files_(std::move(files)),
      codec_(std::move(codec)),
      check_(std::move(check)),
      observer_(observer) {}

Status Store::open(const fs::path& home, std::string_view name,
                   std::shared_ptr<const ValueCodec> codec, ValueCheck check,
                   std::unique_ptr<Store>& out, FileObserver* observer) {
  assert(codec && "a store needs a codec");
  assert(!name.empty() && "a store needs a name");
  out.reset();
  if (home.empty()) return Status::failure("there is no save directory");
  const Files files = Files::of(home, name);

  std::error_code error;
  fs::create_directories(files.directory, error);
  if (error) {
    return Status::failure(
        "cannot create the save directory " + files.directory.string() + ": " + error.message(),
        error.value());
  }

  // The lock comes before anything else that touches the store's files. Another running game
  // holds it for as long as it plays; everything below (promoting, deleting or truncating) would
  // change files under its feet, so a second opener must stop here.
  FileHandle lock;
  Status status = FileHandle::open(files.lock, O_RDWR | O_CREAT, lock, observer);
  if (!status.isOk()) return status;
  std::string why;
  switch (lock.tryLockExclusive(why)) {
    case FileHandle::LockOutcome::acquired:
      break;
    case FileHandle::LockOutcome::heldElsewhere:
      return Status::heldElsewhere("the saves in " + files.directory.string() +
                                   " are in use by another running game (" + files.lock.string() +
                                   " is locked)");
    case FileHandle::LockOutcome::failed:
      return Status::failure(why, errno);
  }

  const bool logExists = pathExists(files.log, error);
  if (error)
    return Status::failure("cannot inspect " + files.log.string() + ": " + error.message(),
                           error.value());
  const bool compactedExists = pathExists(files.compacted, error);
  if (error) {
    return Status::failure("cannot inspect " + files.compacted.string() + ": " + error.message(),
                           error.value());
  }

  // Read and decode everything before deciding anything: a store that fails to open must leave
  // every file exactly as it found it, so the player's saves can still be rescued by a newer game.
  const fs::path& source = logExists ? files.log : files.compacted;
  std::vector<std::uint8_t> bytes;
  if (logExists || compactedExists) {
    status = readWholeFile(source, bytes);
    if (!status.isOk()) return status;
  }
  LogScan scan;
  status = scanLog(bytes, *codec, check, scan);
  if (!status.isOk()) return Status::failure(source.string() + ": " + status.message());

  // Repair never destroys a byte: a damaged log is copied aside, and synced, before anything
  // cuts or rewrites it. Without the copy nothing is repaired and the store does not open.
  if (scan.hasDamage()) {
    status = setAside(files, bytes, observer);
    if (!status.isOk()) {
      return Status::failure(
          "cannot keep a copy of the damaged save log " + source.string() + ": " + status.message(),
          status.systemError());
    }
  }

  FileHandle log;
  bool nameUnsynced = false;
  status = takeOverFiles(files, logExists, compactedExists, observer, log, nameUnsynced);
  if (!status.isOk()) return status;

  std::unique_ptr<Store> store(new Store(files, std::move(codec), std::move(check), observer));
  store->lock_ = std::move(lock);
  store->log_ = std::move(log);
  store->entries_ = std::move(scan.entries);
  store->deletedCount_ = scan.deletedCount;
  store->writeOffset_ = scan.validLength;
  store->directoryUnsynced_ = nameUnsynced;
  if (scan.hasDamage()) {
    status = store->repair(scan);
    if (!status.isOk()) return status;
  }
  out = std::move(store);
  return Status::ok();
}

Status Store::setAside(const Files& files, std::span<const std::uint8_t> bytes,
                       FileObserver* observer) {
  // The copy is complete and on disk before it takes a name that the rotation below could drop.
  const fs::path fresh = withSuffix(files.damaged, ".new");
  FileHandle copy;
  Status status = FileHandle::open(fresh, O_WRONLY | O_CREAT | O_TRUNC, copy, observer);
  if (status.isOk()) status = copy.writeAllAt(bytes, 0);
  if (status.isOk()) status = copy.syncData();
  copy.close();
  if (!status.isOk()) {
    (void)removeFile(fresh, observer);
    return status;
  }

  // The newest copies are kept: .damaged.1 becomes .damaged.2, .damaged becomes .damaged.1.
  std::error_code error;
  for (int older = kDamagedCopiesKept - 1; older >= 1; --older) {
    const fs::path from =
        older == 1 ? files.damaged : withSuffix(files.damaged, "." + std::to_string(older - 1));
    if (!pathExists(from, error)) continue;
    status = renameFile(from, withSuffix(files.damaged, "." + std::to_string(older)), observer);
    if (!status.isOk()) return status;
  }
  status = renameFile(fresh, files.damaged, observer);
  if (status.isOk()) status = syncDirectory(files.directory, observer);
  return status;
}

Status Store::takeOverFiles(const Files& files, bool logExists, bool compactedExists,
                            FileObserver* observer, FileHandle& log, bool& nameUnsynced) {
  if (logExists && compactedExists) {
    // A compaction stopped before its rename. The log is whole; the copy may not be. Drop it.
    if (Status removed = removeFile(files.compacted, observer); !removed.isOk()) {
      consoleLine("cannot remove the stale " + files.compacted.string() + ": " + removed.message());
    }
  } else if (compactedExists) {
    // The log is gone but a compacted copy is here: a writer that deletes the log before renaming
    // its copy was stopped in between. The copy holds every live entry; it becomes the log.
    consoleLine("restoring the save log " + files.log.string() + " from its compacted copy");
    if (Status renamed = renameFile(files.compacted, files.log, observer); !renamed.isOk()) {
      return renamed;
    }
  }

  Status status = FileHandle::open(files.log, O_RDWR | O_CREAT, log, observer);
  if (!status.isOk()) return status;
  if (!logExists) {
    // The log was just created or renamed into place: make its name durable. Should that fail,
    // saves are not acknowledged until a retry succeeds.
    if (Status synced = syncDirectory(files.directory, observer); !synced.isOk()) {
      consoleLine(synced.message());
      nameUnsynced = true;
    }
  }
  return Status::ok();
}

Status Store::repair(const LogScan& scan) {
  const std::string kept = "; a copy of the log is kept in " + files_.damaged.string();
  if (scan.hasDamagedTail()) {
    // A write torn by a crash (or bytes damaged since) left a tail that is not a whole frame.
    // Everything before it is intact; cut the tail so new frames follow the last good one.
    consoleLine("repairing the damaged save log " + files_.log.string() + ": dropping " +
                std::to_string(scan.totalLength - scan.validLength) + " bytes from offset " +
                std::to_string(scan.validLength) + kept);
    Status status = log_.truncate(scan.validLength);
    if (status.isOk()) status = log_.syncData();
    if (!status.isOk()) return status;
  }
  if (!scan.damaged.empty()) {
    // Bytes damaged in the middle, with good frames after them: those frames are the latest saves
    // of their slots. Rewriting the live frames into a clean log drops the damage for good.
    std::string where;
    for (const DamagedRange& range : scan.damaged) {
      where += (where.empty() ? "" : ", ") + std::to_string(range.length) + " bytes at offset " +
               std::to_string(range.offset);
    }
    consoleLine("repairing the damaged save log " + files_.log.string() + ": dropping " + where +
                " and keeping the frames after them" + kept);
    // A compaction that fails leaves the log as it is, still readable past its damage; the next
    // opening tries again.
    if (Status compacted = compact(); !compacted.isOk()) {
      consoleLine("cannot rewrite the damaged save log: " + compacted.message());
    }
  }
  return Status::ok();
}

Status Store::inspect(const fs::path& home, std::string_view name, const ValueCodec& codec,
                      const ValueCheck& check, Inspection& out) {
  out = Inspection{};
  if (home.empty()) return Status::failure("there is no save directory");
  const Files files = Files::of(home, name);
  struct stat info {};
  if (::stat(files.directory.c_str(), &info) != 0) {
    return Status::failure("cannot read the save directory " + files.directory.string() + ": " +
                           std::strerror(errno));
  }
  if (!S_ISDIR(info.st_mode)) {
    return Status::failure("cannot read the save directory " + files.directory.string() +
                           ": it is not a directory");
  }
  std::error_code error;
  const bool logExists = pathExists(files.log, error);
  if (error)
    return Status::failure("cannot inspect " + files.log.string() + ": " + error.message());
  // Without a log, an interrupted compaction's copy is what the game would make the log.
  const bool compactedExists = !logExists && pathExists(files.compacted, error);
  if (!logExists && !compactedExists) return Status::ok();
  out.source = logExists ? files.log : files.compacted;
  std::vector<std::uint8_t> bytes;
  if (Status status = readWholeFile(out.source, bytes); !status.isOk()) return status;
  if (Status status = scanLog(bytes, codec, check, out.scan); !status.isOk()) {
    return Status::failure(out.source.string() + ": " + status.message());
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
  // A frame that would not read back would make the whole store fail to open next time, and
  // every slot with it: such a put fails here, and the key keeps its last good value.
  ReadableFrame frame;
  if (Status status = encodeReadableFrame(*codec_, check_, key, value, frame); !status.isOk()) {
    return Status::failure("cannot save " + keyText(key) + ": " + status.message());
  }
  return put(key, value, frame);
}

Status Store::put(const Key& key, const Value& value, const ReadableFrame& frame) {
  assert(log_.isOpen() && "put on a store that is not open");
  auto failed = [&](const Status& why) {
    return Status::failure("cannot save " + keyText(key) + ": " + why.message(), why.systemError());
  };

  // Written and synced before anything else happens: once put returns ok the save survives a
  // crash, and the next frame is never written ahead of this one.
  Status status = log_.writeAllAt(frame.bytes(), writeOffset_);
  if (status.isOk()) status = log_.syncData();
  if (!status.isOk()) {
    // Take back whatever part of the frame reached the file, so the log ends where it did. Should
    // that fail too, the next frame overwrites the remains, or opening cuts them as a damaged tail.
    (void)log_.truncate(writeOffset_);
    return failed(status);
  }

  LoggedValue logged{value, writeOffset_, static_cast<std::uint32_t>(frame.size())};
  auto [it, inserted] = entries_.try_emplace(key, std::move(logged));
  if (!inserted) {
    it->second = std::move(logged);
    ++deletedCount_;
  }
  writeOffset_ += frame.size();

  // The frame is on disk, but a crash could still bring back an older log under the name if the
  // directory holding the latest switch has not been synced: then this save is not safe yet.
  // (Whichever log a crash leaves, it holds this frame or one from before it, never a mix.)
  if (directoryUnsynced_) {
    status = syncDirectory(files_.directory, observer_);
    if (!status.isOk()) return failed(status);
    directoryUnsynced_ = false;
  }

  if (shouldCompact()) {
    if (Status compacted = compact(); !compacted.isOk()) {
      if (directoryUnsynced_) return failed(compacted);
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
  Status status = FileHandle::open(files_.compacted, O_RDWR | O_CREAT | O_TRUNC, copy, observer_);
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
  status = renameFile(files_.compacted, files_.log, observer_);
  if (!status.isOk()) return status;

  // From here on the copy is the log: the handle we wrote it through takes over, under its name.
  log_ = std::move(copy);
  log_.renamedTo(files_.log);
  std::uint64_t offset = 0;
  for (LoggedValue* f : frames) {
    f->offset = offset;
    offset += f->length;
  }
  writeOffset_ = offset;
  deletedCount_ = 0;

  // Until the directory is synced, a power cut may bring the old log back under the name, and
  // with it lose every frame written to the new one: nothing counts as saved before this is done.
  status = syncDirectory(files_.directory, observer_);
  if (!status.isOk()) {
    directoryUnsynced_ = true;
    return status;
  }
  directoryUnsynced_ = false;
  return Status::ok();
}

}  // namespace qm

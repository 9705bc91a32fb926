#include "storage/store_writer.h"

#include <cassert>
#include <string>
#include <system_error>

#include "storage/console_log.h"
#include "storage/frame_encoder.h"

namespace qm {

StoreWriter::StoreWriter(std::unique_ptr<Store> store, Written written)
    : store_(std::move(store)), written_(std::move(written)) {
  assert(store_ && "StoreWriter needs an open store");
  codec_ = store_->codec();
  check_ = store_->check();
  for (const Key& key : store_->keys()) shown_[key] = Shown{*store_->get(key), 0};
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error& e) {
    // Saving slowly is better than not saving: each put waits for its own write instead.
    consoleLine(std::string("cannot start the save writer thread (") + e.what() +
                "): saves are written on the game's own thread");
  }
}

StoreWriter::~StoreWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  workArrived_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::optional<Value> StoreWriter::get(const Key& key) const {
  std::lock_guard lock(mutex_);
  auto it = shown_.find(key);
  return it == shown_.end() ? std::nullopt : it->second.value;
}

Status StoreWriter::put(const Key& key, Value value) {
  // Checked here, on the caller's thread, so the game never shows, even for a moment, a value
  // that could not be kept; the writer thread then only writes the frame.
  ReadableFrame frame;
  if (Status readable = encodeReadableFrame(*codec_, check_, key, value, frame); !readable.isOk()) {
    Status refused = Status::failure("cannot save " + keyText(key) + ": " + readable.message());
    consoleLine(refused.message());
    return refused;
  }
  std::optional<Write> inlineWrite;
  {
    std::lock_guard lock(mutex_);
    assert(!stopping_ && "put on a StoreWriter that is shutting down");
    const std::uint64_t sequence = ++lastQueued_;
    shown_[key] = Shown{value, sequence};
    if (thread_.joinable()) {
      queue_.push_back(Write{key, std::move(value), std::move(frame), sequence});
    } else {
      inlineWrite = Write{key, std::move(value), std::move(frame), sequence};
    }
  }
  if (inlineWrite) {
    carryOut(*inlineWrite);
    return Status::ok();
  }
  workArrived_.notify_one();
  return Status::ok();
}

void StoreWriter::flush() {
  std::unique_lock lock(mutex_);
  const std::uint64_t target = lastQueued_;
  writeFinished_.wait(lock, [&] { return lastFinished_ >= target; });
}

std::uint64_t StoreWriter::failedWrites() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

void StoreWriter::run() {
  for (;;) {
    Write write;
    {
      std::unique_lock lock(mutex_);
      workArrived_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and every queued write is done
      write = std::move(queue_.front());
      queue_.pop_front();
    }
    carryOut(write);
  }
}

void StoreWriter::carryOut(Write& write) {
  // The slow part, outside the lock: gets keep answering while the disk works.
  const Status status = store_->put(write.key, write.value, write.frame);
  std::optional<Value> onDisk;
  if (const Value* v = store_->get(write.key)) onDisk = *v;
  if (!status.isOk()) consoleLine(status.message());

  if (!status.isOk()) {
    std::lock_guard lock(mutex_);
    ++failed_;
    // Undo what this put showed, unless a later put has replaced it: that one's own write
    // decides what the key shows.
    Shown& shown = shown_[write.key];
    if (shown.lastPut == write.sequence) shown = Shown{onDisk, 0};
  }
  // Told before the write counts as finished, so whoever flushed has been told when flush returns.
  if (written_) written_(write.key, write.value, status, onDisk);
  {
    std::lock_guard lock(mutex_);
    lastFinished_ = write.sequence;
  }
  writeFinished_.notify_all();
}

}  // namespace qm

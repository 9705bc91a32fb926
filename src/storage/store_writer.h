#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "storage/frame_encoder.h"
#include "storage/store.h"
#include "storage/value.h"

namespace qm {

// Gives an open Store a thread of its own, so saving never blocks the UI thread. Puts change the
// values that get() answers at once and reach the file later, one after another in call order.
// get, put and flush may be called from any thread; the game calls them from the UI thread.
class StoreWriter {
 public:
  // Told of every queued write once it is done: its key, the value it wrote, how it went, and the
  // value the key holds on disk afterwards (nothing: the key is absent). Called on the thread that
  // wrote it: the writer thread, or the caller's when there is none.
  using Written = std::function<void(const Key& key, const Value& value, const Status& status,
                                     const std::optional<Value>& onDisk)>;

  // Takes over `store`; from now on only the writer thread touches it. When no thread can be
  // started (the system is out of threads or memory), says so in one console line and writes
  // each put on the caller's thread before put returns instead.
  explicit StoreWriter(std::unique_ptr<Store> store, Written written = {});
  // Finishes every queued write, then stops the thread (and closes the store, releasing its lock).
  ~StoreWriter();
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  // The value under `key` as the game sees it: that of the latest put, even before it is on disk.
  std::optional<Value> get(const Key& key) const;
  // Shows `value` under `key` at once and queues its write. If the write fails, the reason is
  // logged and `key` shows its value on disk again, unless a later put has replaced it meanwhile.
  // A value that the store would not read back is refused at once: the reason is logged and
  // returned, and `key` keeps showing what it did.
  Status put(const Key& key, Value value);
  // Blocks until every put made before this call has been written (or has failed).
  void flush();
  // How many writes have failed since the writer started.
  std::uint64_t failedWrites() const;
  // Whether writes run on the caller's thread because no writer thread could be started.
  bool writesInline() const { return !thread_.joinable(); }

 private:
  struct Shown {
    std::optional<Value> value;  // nothing: the key is absent
    std::uint64_t lastPut = 0;   // the put that set `value`; 0 for what the log held at opening
  };
  struct Write {
    Key key;
    Value value;
    ReadableFrame frame;  // encoded and checked by put
    std::uint64_t sequence = 0;
  };

  void run();
  // Writes `write` to the store and shows the outcome. Called without the lock held.
  void carryOut(Write& write);

  std::unique_ptr<Store> store_;  // the writer thread's alone once it runs
  // The store's codec and check, which are immutable: puts are checked on the caller's thread.
  std::shared_ptr<const ValueCodec> codec_;
  ValueCheck check_;
  Written written_;

  mutable std::mutex mutex_;  // guards everything below
  std::condition_variable workArrived_;
  std::condition_variable writeFinished_;
  std::map<Key, Shown> shown_;
  std::deque<Write> queue_;
  std::uint64_t lastQueued_ = 0;
  std::uint64_t lastFinished_ = 0;
  std::uint64_t failed_ = 0;
  bool stopping_ = false;

  std::thread thread_;  // last: starts after everything above is ready
};

}  // namespace qm

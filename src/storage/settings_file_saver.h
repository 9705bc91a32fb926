#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/core/event_loop.h"
#include "state/settings_bloc.h"
#include "storage/status.h"

namespace qm {

// Keeps the settings file in step with SettingsBloc: writes it when a setting changes, but never
// more than once per kInterval. The first change after a quiet interval is written at once; the
// changes that follow within the interval (a slider dragged, a window moved) wait for its end,
// and only the last of them is written. flush() (and the destructor) write what waits at once.
//
// The writes run on a thread of their own, started with the first one: a sync can take a
// noticeable time on a busy disk, and the field's frames must not wait for it. Nothing starts
// before a setting changes, so the start (and its first frame) have no second thread. A write
// that fails is logged once; the next change tries again. UI thread only, but for the writes.
class SettingsFileSaver final : public SettingsSaver {
 public:
  // How one write is done; called on the writer thread.
  using Write = std::function<Status(const Settings&)>;

  static constexpr Duration kInterval = std::chrono::seconds(1);

  // Whether the saver may write the file: not when it is there but could not be read
  // (SettingsRead::unreadable), as the player's settings may be in it.
  enum class FileUse { write, leaveAlone };

  // Writes `file` with writeSettingsFile. Without a file (no home directory is known) each
  // change fails to be written, and the first failure says why. With leaveAlone nothing is ever
  // written and no thread starts.
  explicit SettingsFileSaver(std::optional<std::filesystem::path> file,
                             EventLoop& loop = EventLoop::current(), FileUse use = FileUse::write);
  // Writes with `write` (tests).
  explicit SettingsFileSaver(Write write, EventLoop& loop = EventLoop::current());
  // Flushes, then stops the writer thread.
  ~SettingsFileSaver() override;
  SettingsFileSaver(const SettingsFileSaver&) = delete;
  SettingsFileSaver& operator=(const SettingsFileSaver&) = delete;

  void saveSettings(const Settings& settings) override;

  // Writes the settings that wait for the interval's end now, and blocks until every write has
  // finished (at exit).
  void flush();
  // Blocks until the writes already handed to the writer thread have finished, leaving what waits
  // for the interval's end waiting (tests).
  void waitForWrites();
  // How many writes have failed so far.
  std::uint64_t failedWrites() const;

 private:
  // Hands the waiting settings to the writer thread (starting it the first time; when no thread
  // can be started, writes them on this one).
  void handOver();
  void run();
  // Writes `settings` and notes how it went; called without the lock held.
  void writeNow(const Settings& settings);

  Write write_;
  EventLoop& loop_;

  // UI thread.
  std::optional<Settings> waiting_;  // changed since the last hand-over
  std::optional<Duration> lastHandOver_;
  Timer timer_;  // the end of the interval, while settings wait for it

  mutable std::mutex mutex_;  // guards everything below
  std::condition_variable workArrived_;
  std::condition_variable writeFinished_;
  std::optional<Settings> queued_;  // handed over, not yet taken up by the thread
  bool writing_ = false;
  bool stopping_ = false;
  bool failing_ = false;  // the last write failed: a further failure is not logged again
  std::uint64_t failed_ = 0;
  bool inline_ = false;  // no writer thread could be started: writes run on the UI thread

  std::thread thread_;
};

}  // namespace qm

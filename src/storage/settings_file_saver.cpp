/*
 * Settings pass from the UI thread to a writer thread through two one-element slots: waiting_,
 * used on the UI thread, and queued_, shared under mutex_. saveSettings fills the first, handOver
 * moves it to the second, and run takes it from there and calls writeNow with the lock released.
 * Each slot keeps just the newest settings, so a slow write builds up no backlog.
 */
#include "storage/settings_file_saver.h"

#include <string>
#include <system_error>

#include "storage/console_log.h"
#include "storage/settings_file.h"

namespace qm {

namespace {

SettingsFileSaver::Write fileWriter(std::optional<std::filesystem::path> file) {
  if (!file) {
    return [](const Settings&) {
      return Status::failure(
          "no home directory: neither XDG_CONFIG_HOME nor HOME is an absolute "
          "path");
    };
  }
  return [file = std::move(*file)](const Settings& settings) {
    return writeSettingsFile(file, settings);
  };
}

}  // namespace

// leaveAlone becomes an empty Write, which makes saveSettings return before waiting_ is set, so
// flush then has nothing to hand over.
SettingsFileSaver::SettingsFileSaver(std::optional<std::filesystem::path> file, EventLoop& loop,
                                     FileUse use)
    : SettingsFileSaver(use == FileUse::write ? fileWriter(std::move(file)) : Write{}, loop) {}

SettingsFileSaver::SettingsFileSaver(Write write, EventLoop& loop)
    : write_(std::move(write)), loop_(loop) {}

SettingsFileSaver::~SettingsFileSaver() {
  flush();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  workArrived_.notify_one();
  // The thread uses this object's members, so it must end before they are destroyed.
  if (thread_.joinable()) thread_.join();
}

void SettingsFileSaver::saveSettings(const Settings& settings) {
  if (!write_) return;  // the file is left alone this run
  waiting_ = settings;
  if (timer_.active()) return;  // the interval's end writes it
  const Duration now = loop_.now();
  // After a hand-over at 10.0 s, a change at 10.3 s starts a 0.7 s timer, while one at 11.2 s is
  // handed over at once.
  if (!lastHandOver_ || now - *lastHandOver_ >= kInterval) {
    handOver();
  } else {
    timer_ = loop_.startTimer(*lastHandOver_ + kInterval - now, [this] { handOver(); });
  }
}

void SettingsFileSaver::handOver() {
  timer_.cancel();
  if (!waiting_) return;
  {
    std::lock_guard lock(mutex_);
    // A write the thread has not taken up yet is replaced: only the newest settings matter.
    queued_ = std::move(*waiting_);
  }
  waiting_.reset();
  lastHandOver_ = loop_.now();
  if (!thread_.joinable() && !inline_) {
    try {
      thread_ = std::thread([this] { run(); });
    } catch (const std::system_error& e) {
      inline_ = true;
      consoleLine(std::string("cannot start the settings writer thread (") + e.what() +
                  "): settings are written on the game's own thread");
    }
  }
  if (inline_) {
    std::optional<Settings> settings;
    {
      std::lock_guard lock(mutex_);
      settings = std::move(queued_);
      // A moved-from optional still counts as full, and with no thread to empty it waitForWrites
      // would block forever.
      queued_.reset();
    }
    if (settings) writeNow(*settings);
    return;
  }
  workArrived_.notify_one();
}

void SettingsFileSaver::writeNow(const Settings& settings) {
  const Status status = write_(settings);
  std::lock_guard lock(mutex_);
  // Worked out before failing_ is overwritten: the outcomes fail, fail, success, fail log the
  // first and the fourth, and add 3 to failed_.
  const bool report = !status.isOk() && !failing_;
  if (!status.isOk()) ++failed_;
  failing_ = !status.isOk();
  if (report) consoleLine("cannot save the settings: " + status.message());
}

void SettingsFileSaver::flush() {
  handOver();
  waitForWrites();
}

void SettingsFileSaver::waitForWrites() {
  std::unique_lock lock(mutex_);
  writeFinished_.wait(lock, [this] { return !queued_ && !writing_; });
}

std::uint64_t SettingsFileSaver::failedWrites() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

void SettingsFileSaver::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    workArrived_.wait(lock, [this] { return queued_ || stopping_; });
    if (!queued_) return;  // stopping, with nothing left to write
    const Settings settings = std::move(*queued_);
    queued_.reset();
    // Set under the same lock that empties queued_, so waitForWrites cannot find both clear just
    // before the write starts.
    writing_ = true;
    lock.unlock();
    writeNow(settings);
    lock.lock();
    writing_ = false;
    writeFinished_.notify_all();
  }
}

}  // namespace qm

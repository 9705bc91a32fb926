#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "state/game_content.h"
#include "state/game_saver.h"
#include "state/save_notice.h"
#include "storage/file_observer.h"
#include "storage/status.h"
#include "storage/value.h"

namespace qm {

class EventLoop;
class Store;

// How opening the store went.
struct StoreStatus {
  enum class Code { opening, open, failed };
  Code code = Code::opening;
  std::string message;         // why it failed, one line, for the console
  bool heldElsewhere = false;  // failed because another running copy of the game has the saves
  // Why it failed, as the player is told, and the folder the saves are kept in (empty when no
  // home folder is known).
  SaveProblem problem = SaveProblem::other;
  std::filesystem::path directory;
  bool ok() const { return code == Code::open; }
};

// What a failed store operation means for the player: ENOSPC is a full disk, EROFS a read-only
// one, and so on; a failure without a system error is a damaged file.
SaveProblem saveProblemOf(const Status& status);

// The record that `value`, found in slot `position`, holds as the game loads it, or nothing for an
// empty slot: its savePosition is `position`, whatever the record says.
std::optional<GameContent> slotRecord(const Value& value, std::int64_t position);

// The three save slots, kept in the store "Game" in the save directory: the key of slot i is the
// decimal text of i, the value a GameContent record. One instance for the whole run.
class SaveRepo : public GameSaver {
 public:
  // Every file operation of the store is shown to `observer`, if given (tests fail them).
  explicit SaveRepo(std::filesystem::path directory, FileObserver* observer = nullptr);
  ~SaveRepo() override;

  // Opens the store on a background thread and reports on the loop's thread through `done`.
  // Start-up does not wait for it; screens that read slots wait for whenReady.
  void init(EventLoop& loop, std::function<void(const StoreStatus&)> done = {});
  // Opens the store on the calling thread (tools and tests).
  StoreStatus initSync();
  // If opening failed, starts it again on a background thread, reporting on `loop` to whenReady's
  // callbacks: a store another copy of the game held is found once that copy has closed. The
  // title screens call it each time they show the slots. Does nothing unless opening failed.
  void openAgainIfFailed(EventLoop& loop);
  // Calls `callback` on the loop once opening has finished (at once if it already has).
  void whenReady(std::function<void(const StoreStatus&)> callback);
  const StoreStatus& status() const;

  // The record in slot `position` (see slotRecord), or nothing if the slot is empty. Answered
  // from memory. Needs an open store.
  std::optional<GameContent> getGame(std::int64_t position) const;
  // Stores `content` in slot `position`: getGame answers it at once, the durable write follows on
  // the store's writer thread. Does nothing when the store failed to open.
  void saveGame(std::int64_t position, const GameContent& content) override;
  // Blocks until every write queued so far has reached the disk (tests and tools).
  void flush();

  // Told, on `loop`'s thread, of the outcome of every slot write from now on: the slot, and how
  // the write failed or nothing when it reached the disk. A write refused at once (a record that
  // would not read back) and a save while the store is not open are failures too.
  using WriteListener =
      std::function<void(std::int64_t slot, const std::optional<SaveFailure>& failure)>;
  void setWriteListener(EventLoop& loop, WriteListener listener);

 private:
  // Opens the store on a background thread; the answer comes back on `loop`.
  void startOpening(EventLoop& loop);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm

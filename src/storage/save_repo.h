#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "state/game_content.h"
#include "state/game_saver.h"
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
  bool ok() const { return code == Code::open; }
};

// The record that `value`, found in slot `position`, holds as the game loads it, or nothing for an
// empty slot: its savePosition is `position`, whatever the record says.
std::optional<GameContent> slotRecord(const Value& value, std::int64_t position);

// The three save slots, kept in the store "Game" in the save directory: the key of slot i is the
// decimal text of i, the value a GameContent record. One instance for the whole run.
class SaveRepo : public GameSaver {
 public:
  explicit SaveRepo(std::filesystem::path directory);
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

 private:
  // Opens the store on a background thread; the answer comes back on `loop`.
  void startOpening(EventLoop& loop);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm

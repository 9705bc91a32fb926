#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/bloc/bloc.h"
#include "state/game_content.h"
#include "state/game_saver.h"

namespace qm {

// Why the saves could not be written or read, in the terms the player is told.
enum class SaveProblem {
  diskFull,       // ENOSPC
  quotaFull,      // EDQUOT
  readOnlyDisk,   // EROFS
  notWritable,    // EACCES, EPERM
  diskError,      // EIO
  fileTooLarge,   // EFBIG
  folderMissing,  // ENOENT, ENOTDIR: the save folder was removed or replaced
  heldElsewhere,  // another running copy of the game has the saves
  noFolder,       // no home folder is known to keep them in
  damaged,        // the save file holds what cannot be read
  notEncodable,   // the record itself cannot be written
  other,          // anything else: the system's own words go with it
};

// The problem as part of a sentence: "the disk is full", "the save folder is read-only".
// `detail` (the system's words) completes `other`.
std::string describeSaveProblem(SaveProblem problem, const std::string& detail = {});

// A write of a slot that did not reach the disk: the slot on disk holds what it held before.
struct SaveFailure {
  std::int64_t slot = 0;
  SaveProblem problem = SaveProblem::other;
  std::string detail;  // the system's words ("No space left on device"), for `other`
  // The newest record of the slot that was not written.
  GameContent unsaved{std::nullopt};
  // What the slot holds on disk: the game as it would load after a restart.
  std::optional<GameContent> kept;

  friend bool operator==(const SaveFailure&, const SaveFailure&) = default;
};

// What the player reads: "Your game could not be saved: the disk is full. It is kept as of the
// morning of day 3."
std::string saveFailureMessage(const SaveFailure& failure);

// The state of SaveNoticeBloc: the last save that failed, until a save of its slot succeeds or
// the player dismisses it.
struct SaveNoticeState {
  std::optional<SaveFailure> failure;
  bool retrying = false;  // "Try again" was pressed and its write has not answered yet

  friend bool operator==(const SaveNoticeState&, const SaveNoticeState&) = default;
};

namespace savenotice {
// A write of a slot failed (told on the UI thread, after the store has undone it).
struct WriteFailed {
  SaveFailure failure;
  friend bool operator==(const WriteFailed&, const WriteFailed&) = default;
};
// A write of `slot` reached the disk.
struct WriteSucceeded {
  std::int64_t slot = 0;
  friend bool operator==(const WriteSucceeded&, const WriteSucceeded&) = default;
};
// The player asks to write the unsaved record again.
struct TryAgain {
  friend bool operator==(const TryAgain&, const TryAgain&) = default;
};
// The player has read the notice; the next failure shows a new one.
struct Dismiss {
  friend bool operator==(const Dismiss&, const Dismiss&) = default;
};
}  // namespace savenotice

using SaveNoticeEvent = std::variant<savenotice::WriteFailed, savenotice::WriteSucceeded,
                                     savenotice::TryAgain, savenotice::Dismiss>;

// Holds what the player must know about the saves for the whole run: the app tells it the
// outcome of every slot write, the banner over every screen shows its failure and offers to try
// again through the same saver GlobalBloc writes with.
class SaveNoticeBloc : public Bloc<SaveNoticeBloc, SaveNoticeEvent, SaveNoticeState> {
 public:
  // Writes again through `saver`, which must outlive the holder.
  explicit SaveNoticeBloc(GameSaver& saver, EventLoop& loop = EventLoop::current());

  void on(const savenotice::WriteFailed& e);
  void on(const savenotice::WriteSucceeded& e);
  void on(const savenotice::TryAgain& e);
  void on(const savenotice::Dismiss& e);

 private:
  GameSaver& saver_;
};

}  // namespace qm

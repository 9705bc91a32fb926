#include "state/save_notice.h"

#include "platform/core/catalogue.h"

namespace qm {

std::string describeSaveProblem(SaveProblem problem, const std::string& detail) {
  switch (problem) {
    case SaveProblem::diskFull:
      return tr("the disk is full");
    case SaveProblem::quotaFull:
      return tr("your disk quota is used up");
    case SaveProblem::readOnlyDisk:
      return tr("the save folder is on a read-only disk");
    case SaveProblem::notWritable:
      return tr("the save folder is not writable");
    case SaveProblem::diskError:
      return tr("the disk reported an error");
    case SaveProblem::fileTooLarge:
      return tr("the save file has reached the largest size allowed");
    case SaveProblem::folderMissing:
      return tr("the save folder is missing");
    case SaveProblem::heldElsewhere:
      return tr("another running Quillmont has the saves");
    case SaveProblem::noFolder:
      return tr("there is no home folder to keep them in (neither XDG_DATA_HOME nor HOME is set)");
    case SaveProblem::damaged:
      return tr("the save file is damaged");
    case SaveProblem::notEncodable:
      return tr("the game holds something a save cannot keep");
    case SaveProblem::other:
      break;
  }
  // TRANSLATORS: {detail} is the system's own words, in English ("No space left on device").
  return detail.empty() ? tr("the system refused")
                        : fmt(tr("the system said \"{detail}\""), {{"detail", detail}});
}

namespace {

// Whether `kept` is an earlier save of the play-through `unsaved` belongs to (and not another one
// that was in the slot before a new game took it).
bool samePlayThrough(const GameContent& kept, const GameContent& unsaved) {
  return kept.name == unsaved.name && kept.difficulty == unsaved.difficulty &&
         kept.day <= unsaved.day;
}

// Where a loaded game would resume, as the player knows the day.
std::string keptAs(const GameContent& kept) {
  const std::string day = std::to_string(kept.day);
  switch (kept.stage) {
    case GameStage::introduction:
      return tr("It is kept as it was at its start.");
    case GameStage::day:
      return fmt(tr("It is kept as of the morning of day {day}."), {{"day", day}});
    case GameStage::shop:
      return fmt(tr("It is kept as it was at the shop on day {day}."), {{"day", day}});
    case GameStage::tower:
      return fmt(tr("It is kept as it was at the tower on day {day}."), {{"day", day}});
    case GameStage::ending:
      return tr("It is kept as it was at its ending.");
    case GameStage::cover:
    case GameStage::field:
    case GameStage::wallet:
      break;
  }
  return fmt(tr("It is kept as of day {day}."), {{"day", day}});
}

}  // namespace

std::string saveFailureMessage(const SaveFailure& failure) {
  // TRANSLATORS: {reason} is one of the save problems, such as "the disk is full".
  const std::string message =
      fmt(tr("Your game could not be saved: {reason}."),
          {{"reason", describeSaveProblem(failure.problem, failure.detail)}});
  // TRANSLATORS: {problem} is "Your game could not be saved: ...", {kept} what the slot holds.
  const char* both = N_("{problem} {kept}");
  if (!failure.kept)
    return fmt(tr(both), {{"problem", message}, {"kept", tr("Nothing of it is kept yet.")}});
  if (!samePlayThrough(*failure.kept, failure.unsaved)) {
    return fmt(tr(both), {{"problem", message},
                          {"kept", tr("Its slot still holds the game saved there before.")}});
  }
  return fmt(tr(both), {{"problem", message}, {"kept", keptAs(*failure.kept)}});
}

SaveNoticeBloc::SaveNoticeBloc(GameSaver& saver, EventLoop& loop)
    : Bloc(SaveNoticeState{}, loop), saver_(saver) {}

void SaveNoticeBloc::on(const savenotice::WriteFailed& e) {
  emit(SaveNoticeState{e.failure, false});
}

void SaveNoticeBloc::on(const savenotice::WriteSucceeded& e) {
  // Writes answer in the order they were made: this one came after the failure, and holds at
  // least as much of the play-through.
  if (state().failure && state().failure->slot == e.slot) emit(SaveNoticeState{});
}

void SaveNoticeBloc::on(const savenotice::TryAgain&) {
  if (!state().failure || state().retrying) return;
  SaveNoticeState next = state();
  next.retrying = true;
  emit(next);
  saver_.saveGame(next.failure->slot, next.failure->unsaved);
}

void SaveNoticeBloc::on(const savenotice::Dismiss&) {
  emit(SaveNoticeState{});
}

}  // namespace qm

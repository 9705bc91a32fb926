/*
 * Checks what the player is told when a save fails and how that notice lives on. The first tests
 * turn a failure into a sentence with two parts, the reason and what the slot still holds. The
 * others send events to the bloc that keeps the notice: a failed write raises it, a successful
 * write of the same slot or a dismissal clears it, and trying again hands the unsaved record back
 * to the saver. Write results arrive as events sent by the tests, so each stage of a retry can be
 * looked at.
 */
#include "state/save_notice.h"

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "support/recording_saver.h"

namespace qm {
namespace {

// The slot inside the record is fixed at 1, whatever slot a failure names. Name, day and stage are
// left to the caller because the wording depends on them.
GameContent record(const std::string& name, std::int64_t day, GameStage stage) {
  GameContent c(name);
  c.difficulty = Difficulty::real;
  c.day = day;
  c.stage = stage;
  c.savePosition = 1;
  return c;
}

TEST(SaveFailureMessage, SaysWhyAndWhatTheSlotStillHolds) {
  // The record that could not be written is the same in each case. The wording of the second part
  // follows from comparing it with the kept one.
  const GameContent unsaved = record("Ann", 3, GameStage::tower);
  struct Case {
    SaveProblem problem;
    std::optional<GameContent> kept;
    std::string expected;
  };
  // A kept record of Ann from day 3 or before counts as an earlier point of this play-through, and
  // its stage picks the phrase: day gives the morning, introduction gives the start. Another name,
  // or Ann on day 9 when the unsaved record is on day 3, means a different game. With nothing
  // kept, the message says so.
  const Case cases[] = {
      {SaveProblem::diskFull, record("Ann", 3, GameStage::day),
       "Your game could not be saved: the disk is full. It is kept as of the morning of day 3."},
      {SaveProblem::readOnlyDisk, record("Ann", 2, GameStage::shop),
       "Your game could not be saved: the save folder is on a read-only disk. It is kept as it "
       "was at the shop on day 2."},
      {SaveProblem::notWritable, record("Ann", 2, GameStage::tower),
       "Your game could not be saved: the save folder is not writable. It is kept as it was at "
       "the tower on day 2."},
      {SaveProblem::diskError, record("Ann", 1, GameStage::introduction),
       "Your game could not be saved: the disk reported an error. It is kept as it was at its "
       "start."},
      {SaveProblem::fileTooLarge, std::nullopt,
       "Your game could not be saved: the save file has reached the largest size allowed. "
       "Nothing of it is kept yet."},
      // A new game over a slot that held another play-through: that one is still there.
      {SaveProblem::diskFull, record("Bob", 7, GameStage::day),
       "Your game could not be saved: the disk is full. Its slot still holds the game saved "
       "there before."},
      {SaveProblem::diskFull, record("Ann", 9, GameStage::day),
       "Your game could not be saved: the disk is full. Its slot still holds the game saved "
       "there before."},
  };
  for (const Case& c : cases) {
    SaveFailure failure;
    failure.slot = 1;
    failure.problem = c.problem;
    failure.unsaved = unsaved;
    failure.kept = c.kept;
    EXPECT_EQ(saveFailureMessage(failure), c.expected);
  }
}

TEST(SaveFailureMessage, AnUnknownErrorQuotesTheSystem) {
  // The system's own words are quoted when they are passed in. Without them, as below, a general
  // phrase takes their place, so no empty quotes appear.
  EXPECT_EQ(describeSaveProblem(SaveProblem::other, "Too many open files"),
            "the system said \"Too many open files\"");
  EXPECT_EQ(describeSaveProblem(SaveProblem::other), "the system refused");
}

class SaveNoticeBlocTest : public ::testing::Test {
 protected:
  // The slot still holds day 3 while day 4 is unsaved. The name can be changed so that a test can
  // tell a second failure from the first.
  SaveFailure failure(std::int64_t slot, const std::string& name = "Ann") {
    SaveFailure f;
    f.slot = slot;
    f.problem = SaveProblem::diskFull;
    f.unsaved = record(name, 4, GameStage::day);
    f.kept = record(name, 3, GameStage::day);
    return f;
  }
  void send(SaveNoticeEvent event) {
    notice.add(std::move(event));
    loop.runDue();
  }

  ManualClock clock;
  EventLoop loop{clock};
  RecordingSaver saver;
  // Built from saver and loop, so it has to be declared after both.
  SaveNoticeBloc notice{saver, loop};
};

TEST_F(SaveNoticeBlocTest, AFailureStaysUntilAWriteOfItsSlotSucceeds) {
  EXPECT_FALSE(notice.state().failure);
  send(savenotice::WriteFailed{failure(1)});
  ASSERT_TRUE(notice.state().failure);
  EXPECT_EQ(notice.state().failure->slot, 1);
  // Results are matched by slot: a success in slot 0 leaves the failure of slot 1 standing.
  send(savenotice::WriteSucceeded{0});
  EXPECT_TRUE(notice.state().failure) << "another slot's success says nothing of this one";
  send(savenotice::WriteSucceeded{1});
  EXPECT_FALSE(notice.state().failure);
}

TEST_F(SaveNoticeBlocTest, TryAgainWritesTheUnsavedRecordOnceAndWaitsForItsAnswer) {
  send(savenotice::WriteFailed{failure(2)});
  send(savenotice::TryAgain{});
  send(savenotice::TryAgain{});  // a second press while the first is under way
  ASSERT_EQ(saver.saves.size(), 1u);
  // The retry goes to the slot of the failure, 2, and not to the position inside the record, which
  // is 1.
  EXPECT_EQ(saver.saves[0], (RecordingSaver::Save{2, failure(2).unsaved}));
  EXPECT_TRUE(notice.state().retrying);
  // It failed again: the notice stays, and may be tried once more.
  send(savenotice::WriteFailed{failure(2)});
  // The new failure ends the retry under way. If the flag stayed set, the next press would be
  // ignored like the second one above.
  EXPECT_FALSE(notice.state().retrying);
  ASSERT_TRUE(notice.state().failure);
  send(savenotice::TryAgain{});
  EXPECT_EQ(saver.saves.size(), 2u);
  send(savenotice::WriteSucceeded{2});
  // Success restores the whole default state, so the retry flag is cleared together with the
  // failure.
  EXPECT_EQ(notice.state(), SaveNoticeState{});
}

TEST_F(SaveNoticeBlocTest, DismissClearsItAndTheNextFailureShowsAgain) {
  send(savenotice::WriteFailed{failure(0)});
  send(savenotice::Dismiss{});
  EXPECT_FALSE(notice.state().failure);
  // Dismissing drops the unsaved record too, so a late press finds nothing to write.
  send(savenotice::TryAgain{});
  EXPECT_TRUE(saver.saves.empty()) << "nothing to try again";
  send(savenotice::WriteFailed{failure(0, "Bo")});
  ASSERT_TRUE(notice.state().failure);
  // The name shows that the notice holds the new failure and not the dismissed one.
  EXPECT_EQ(notice.state().failure->unsaved.name, "Bo");
}

}  // namespace
}  // namespace qm

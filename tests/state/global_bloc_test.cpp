/*
 * Drives the bloc that holds the running game through its events and checks two results: the state
 * it shows and the records it hands to the saver. A test queues an event and runs the loop in one
 * step, so the outcome can be read on the next line. The saver is a recorder that outlives the
 * bloc, so rebuilding the bloc stands for starting the program again over the same slots. A table
 * covers single events on a loaded play-through, and the tests after it cover sequences such as a
 * new game or the end of a day.
 */
#include "state/global_bloc.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "support/recording_saver.h"

namespace qm {
namespace {

using namespace global;

class GlobalBlocTest : public ::testing::Test {
 protected:
  void SetUp() override { restart(); }

  // A fresh run of the game on the same save slots.
  void restart() {
    // The old bloc is destroyed before its successor is built. Assigning the result of make_unique
    // alone would build the new one first, and for a moment two blocs would share the saver and
    // the loop.
    bloc_.reset();
    bloc_ = std::make_unique<GlobalBloc>(saver_, loop_);
  }

  // A first run of the game with every slot empty.
  void freshStart() {
    saver_.saves.clear();
    restart();
  }

  void send(GlobalEvent event) {
    bloc_->add(std::move(event));
    // The event is handled while the loop runs, so state and saves may be read only after this
    // call.
    loop_.runDue();
  }

  // A play-through in slot 1, at `stage`, loaded (which writes nothing). `adjust` changes the
  // record before it is loaded.
  GameContent loadPlayThrough(GameStage stage,
                              const std::function<void(GameContent&)>& adjust = {}) {
    GameContent c("Job");
    c.difficulty = Difficulty::real;
    // Slot 1 and day 3 are what the expectations count from: a saving event must write to slot 1,
    // and DayPass must lead to day 4.
    c.savePosition = 1;
    c.stage = stage;
    c.day = 3;
    if (adjust) adjust(c);
    send(LoadGame{c});
    // The caller gets the record as it was loaded, applies the expected change to this copy and
    // compares it with the bloc's own.
    return c;
  }

  const GlobalState& state() const { return bloc_->state(); }

  ManualClock clock_;
  EventLoop loop_{clock_};
  RecordingSaver saver_;
  // Declared last, so it is destroyed first: the bloc is built on saver_ and loop_, and the loop
  // on clock_.
  std::unique_ptr<GlobalBloc> bloc_;
};

TEST_F(GlobalBlocTest, FreshHolderIsOnTheCoverWithNothingLoadedAndQuitReturnsThere) {
  EXPECT_EQ(state(), GlobalState{});
  loadPlayThrough(GameStage::shop);
  // The record has to go as well as the stage, because a default state is the cover with no game
  // content.
  send(Quit{});
  EXPECT_EQ(state(), GlobalState{});
}

// Each row: the event, sent to a play-through of slot 1 loaded at `from` (and first changed by
// `start`, if given); the stage shown after it; how the record changes; and whether the new record
// is written to slot 1.
struct DayLoopRow {
  const char* what;
  GameStage from;
  GlobalEvent event;
  GameStage shown;
  std::function<void(GameContent&)> change;
  bool saved;
  // Rows that leave this out get an empty function, which loadPlayThrough tests for before
  // calling.
  std::function<void(GameContent&)> start = {};
};

// Moving to the tower, shop, day or ending puts the stage into the record and writes it. Moving to
// the field, wallet, cover or introduction changes the stage shown but leaves the record alone.
// The reports of blocks, tower, money, health and hints change the record in memory and write
// nothing, while DayPass and Purchase write at once.
TEST_F(GlobalBlocTest, DayLoopTable) {
  // The shoe costs 2.50 and a new game starts with 5.00, so the purchase row expects 2.50 to be
  // left.
  const Goods shoe = availableGoods()[0];
  const std::vector<DayLoopRow> rows = {
      {"to tower", GameStage::shop, ChangeStage{GameStage::tower}, GameStage::tower,
       [](GameContent& c) { c.stage = GameStage::tower; }, true},
      {"to shop", GameStage::day, ChangeStage{GameStage::shop}, GameStage::shop,
       [](GameContent& c) { c.stage = GameStage::shop; }, true},
      {"to ending", GameStage::tower, ChangeStage{GameStage::ending}, GameStage::ending,
       [](GameContent& c) { c.stage = GameStage::ending; }, true},
      {"to day", GameStage::introduction, ChangeStage{GameStage::day}, GameStage::day,
       [](GameContent& c) { c.stage = GameStage::day; }, true},
      {"to field", GameStage::day, ChangeStage{GameStage::field}, GameStage::field,
       [](GameContent&) {}, false},
      {"to wallet", GameStage::ending, ChangeStage{GameStage::wallet}, GameStage::wallet,
       [](GameContent&) {}, false},
      {"to cover", GameStage::day, ChangeStage{GameStage::cover}, GameStage::cover,
       [](GameContent&) {}, false},
      {"to introduction", GameStage::day, ChangeStage{GameStage::introduction},
       GameStage::introduction, [](GameContent&) {}, false},
      {"updateBlock", GameStage::tower, UpdateBlock{{{0, 2}, {3, 1}}}, GameStage::tower,
       [](GameContent& c) {
         // The event's map replaces the old one whole: the kinds it does not name are gone, not
         // kept at zero.
         c.blocks = {{0, 2}, {3, 1}};
       },
       false},
      {"updateTower", GameStage::tower, UpdateTower{{{0, 6}, {1, 2}}}, GameStage::tower,
       [](GameContent& c) {
         c.builtTower = {{0, 6}, {1, 2}};
       },
       false},
      {"addBlock", GameStage::field, AddBlock{{{2, 1}, {6, 2}}}, GameStage::field,
       [](GameContent& c) {
         // AddBlock keeps the kinds it does not name. A new record holds kinds 0 to 5 at zero, so
         // kind 2 becomes 0 + 1 and kind 6, which had no entry, is appended with 2.
         c.blocks = {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 0}, {6, 2}};
       },
       false},
      // Blocks already held: counts the event names grow, kind 4 (not named) keeps its count, and
      // kinds 6 and 3, missing from the record, go to the end in the event's order.
      {"addBlock adds to the counts held", GameStage::field,
       AddBlock{{{6, 2}, {3, 1}, {2, 2}, {1, 1}}}, GameStage::field,
       [](GameContent& c) {
         // Kind 1 goes from 4 to 5 and kind 2 from 3 to 5. Kind 6 stands before kind 3 because the
         // event names it first.
         c.blocks = {{0, 0}, {1, 5}, {2, 5}, {4, 2}, {5, 0}, {6, 2}, {3, 1}};
       },
       false,
       [](GameContent& c) {
         c.blocks = {{0, 0}, {1, 4}, {2, 3}, {4, 2}, {5, 0}};
       }},
      {"dayPass takes the record to the day card", GameStage::tower, DayPass{}, GameStage::day,
       [](GameContent& c) {
         c.day = 4;
         c.stage = GameStage::day;
       },
       true},
      {"updateMoney replaces", GameStage::field, UpdateMoney{Money::cents(125)}, GameStage::field,
       [](GameContent& c) { c.money = Money::cents(125); }, false},
      {"purchase", GameStage::shop, Purchase{shoe}, GameStage::shop,
       [](GameContent& c) {
         c.money = Money::cents(250);
         c.goods = c.goods.with(allGoods::Shoe, true);
       },
       true},
      {"updateHealth", GameStage::field, UpdateHealth{0.4}, GameStage::field,
       [](GameContent& c) { c.health = 0.4; }, false},
      {"finishTutorial", GameStage::field, FinishTutorial{GameStage::field}, GameStage::field,
       [](GameContent& c) { c.hintShown = c.hintShown.with(GameStage::field, true); }, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row starts with no recorded saves and a new bloc, so a write made by one row cannot
    // satisfy the next.
    freshStart();
    GameContent expected = loadPlayThrough(row.from, row.start);
    // With the list empty here, a save found further down must come from the row's event.
    ASSERT_TRUE(saver_.saves.empty()) << "loading must not write";
    send(row.event);
    row.change(expected);
    // The stage shown and the stage in the record are checked apart because they may differ: after
    // moving from day to field the state shows field while the record still says day.
    EXPECT_EQ(state().stage, row.shown);
    ASSERT_TRUE(state().gameContent);
    EXPECT_EQ(*state().gameContent, expected);
    // Equality ignores the order of map entries; the text form shows it.
    EXPECT_EQ(state().gameContent->toString(), expected.toString());
    if (row.saved) {
      // Comparing the whole list also proves that the event wrote once and to no other slot.
      EXPECT_EQ(saver_.saves, (std::vector{RecordingSaver::Save{1, expected}}));
    } else {
      EXPECT_TRUE(saver_.saves.empty());
    }
  }
}

TEST_F(GlobalBlocTest, NewGameIsWrittenToItsSlotOnlyWhenTheSlotIsChosen) {
  send(SetName{"Bob"});
  send(SetDifficulty{Difficulty::tough});
  EXPECT_EQ(state().stage, GameStage::cover);
  EXPECT_TRUE(saver_.saves.empty());
  // Choosing the slot completes the new game in one step: the position goes into the record, the
  // stage moves to the introduction and the record is written.
  send(SetSavePosition{2});
  EXPECT_EQ(state().stage, GameStage::introduction);

  GameContent expected("Bob");
  expected.difficulty = Difficulty::tough;
  expected.savePosition = 2;
  EXPECT_EQ(state().gameContent, expected);
  // Only slot 2 is written; that the slot also survives a restart is a storage test.
  EXPECT_EQ(saver_.saves, (std::vector{RecordingSaver::Save{2, expected}}));
}

// Setting a name starts a new record with no difficulty and no slot, yet the stage shown stays at
// the tower although the new record's own stage is the introduction.
TEST_F(GlobalBlocTest, NameDropsTheLoadedPlayThroughWithoutWriting) {
  loadPlayThrough(GameStage::tower);
  send(SetName{"New"});
  EXPECT_EQ(state().stage, GameStage::tower);
  EXPECT_EQ(state().gameContent, GameContent("New"));
  EXPECT_TRUE(saver_.saves.empty());
}

TEST_F(GlobalBlocTest, LoadResumesAtTheRecordsStage) {
  loadPlayThrough(GameStage::introduction);
  EXPECT_EQ(state().stage, GameStage::introduction);
}

TEST_F(GlobalBlocTest, DeathOnTheFirstDayResumesOnTheDayCard) {
  send(SetName{"Al"});
  send(SetDifficulty{Difficulty::simple});
  send(SetSavePosition{0});
  send(ChangeStage{GameStage::day});
  // Entering the field writes nothing, so slot 0 still holds the record written on the move to the
  // day card. That is why the load below comes back to the day and not to the field.
  send(ChangeStage{GameStage::field});
  send(Quit{});
  restart();
  ASSERT_TRUE(saver_.slot(0));
  send(LoadGame{*saver_.slot(0)});
  EXPECT_EQ(state().stage, GameStage::day);
  EXPECT_EQ(state().gameContent->day, 1);
}

TEST_F(GlobalBlocTest, TheTowerReportedBeforeTheNightIsInTheNightsSaveAndLoadsOnTheNewDay) {
  loadPlayThrough(GameStage::tower);
  send(UpdateBlock{{{0, 0}}});
  send(UpdateTower{{{0, 4}}});
  EXPECT_TRUE(saver_.saves.empty()) << "the two reports write nothing by themselves";
  send(DayPass{});
  // The single write comes from DayPass and has to carry both earlier reports, which until then
  // lived in memory alone.
  ASSERT_EQ(saver_.saves.size(), 1u);
  const GameContent written = *saver_.slot(1);
  EXPECT_EQ(written.stage, GameStage::day);
  EXPECT_EQ(written.day, 4);
  EXPECT_EQ(written.builtTower.at(0), 4);
  EXPECT_EQ(written.blocks.at(0), 0);
  // Loaded, the slot starts the new day: the night is not passed a second time.
  send(Quit{});
  send(LoadGame{written});
  EXPECT_EQ(state().stage, GameStage::day);
  EXPECT_EQ(state().gameContent->day, 4);
}

TEST_F(GlobalBlocTest, UnchangedStateIsNotEmittedButASavingEventStillWrites) {
  loadPlayThrough(GameStage::field);
  // The first call marks the hint as shown. The same event sent again below then leads to an equal
  // state, which must not reach the listener.
  send(FinishTutorial{GameStage::field});
  int emitted = 0;
  Subscription sub = bloc_->listen([&](const GlobalState&) { ++emitted; });
  send(FinishTutorial{GameStage::field});
  EXPECT_EQ(emitted, 0);

  send(ChangeStage{GameStage::shop});
  EXPECT_EQ(emitted, 1);
  ASSERT_EQ(saver_.saves.size(), 1u);
  // Writing does not depend on the state having changed: the listener stays at one call while the
  // saver gets a second, identical record.
  send(ChangeStage{GameStage::shop});
  EXPECT_EQ(emitted, 1);
  ASSERT_EQ(saver_.saves.size(), 2u) << "the unchanged state is written again";
  EXPECT_EQ(saver_.saves.back(), (RecordingSaver::Save{1, *state().gameContent}));
}

}  // namespace
}  // namespace qm

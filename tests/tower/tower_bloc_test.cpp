/*
 * Drives the tower's bloc with events and checks the state it keeps and what it reports on
 * closing. UpdatePosition works out a proposal, split into supported cells (valid) and hanging
 * ones (notvalid); Accept then places it or refuses it, and Cancel drops it. Rotate affects only
 * proposals made later, so it has to come before the UpdatePosition it is meant for. The bloc
 * works on its own copy of the tower and blocks taken at opening, and hands both back to the
 * global bloc through queued events when it closes.
 */
#include "tower/tower_bloc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tower_fixture.h"

namespace qm {
namespace {

using namespace tower;

// Numbers the columns from 0 in argument order. A column of height 0 still gets an entry, as the
// bloc's own tower has.
IntMap heights(std::initializer_list<std::int64_t> columns) {
  IntMap tower;
  std::int64_t column = 0;
  for (std::int64_t h : columns) tower.set(column++, h);
  return tower;
}

TEST(IsConsecutive, LowestGapOfASortedList) {
  struct Row {
    std::vector<std::int64_t> list;
    std::optional<std::int64_t> expected;
  };
  // An unbroken run from 0 has no gap. With nothing at 0 the answer is the number just below the
  // first element, so {3, 4} gives 2 and not 0.
  const std::vector<Row> rows = {
      {{}, std::nullopt},
      {{0}, std::nullopt},
      {{0, 1, 2, 3}, std::nullopt},
      {{0, 1, 3, 4}, 2},
      {{0, 2}, 1},
      {{1}, 0},  // nothing at the ground: the gap lies below every element
      {{3, 4}, 2},
      {{0, 1, 2, 5}, 3},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(isConsecutive(row.list), row.expected) << toString(row.list);
  }
}

// One drag and drop on a tower: the tower before, the block with its rotation and the column the
// screen sends; the cells proposed; and the tower after the drop.
struct PlacementRow {
  const char* what;
  IntMap tower;
  int index;
  int rotation;
  // May lie outside the tower: it is held between 0 and 5 minus the width of the turned block. A
  // width of 3 sent to column 4 therefore starts at column 2.
  int column;
  // Column to the heights its cells would fill, highest first, with 0 as the ground. A cell is
  // valid when it rests on the column's top or on another supported cell of the block.
  CellHeights valid;
  // Cells with a gap beneath them; a single one is enough to refuse the whole drop. A column can
  // appear in both maps, as when block 6 turned once has its lower cell on the tower and its upper
  // one hanging.
  CellHeights notvalid;
  IntMap after;  // equals `tower` when the drop is refused
};

TEST_F(TowerTest, DragAndDropTable) {
  // Example of a refusal: block 3 over heights 2, 0, 0 rests on column 0 and fills 3 and 2 there,
  // while its cells at height 2 in columns 1 and 2 hang. The block's underside counts too: block 6
  // turned twice has a raised middle, so over 0, 1, 0 it still starts at the ground and leaves 2,
  // 2, 2.
  const std::vector<PlacementRow> rows = {
      {"a three-wide row dragged past the right edge keeps its right side on column 4",
       heights({0, 0, 0, 0, 0}),
       2,
       0,
       4,
       {{2, {0}}, {3, {0}}, {4, {0}}},
       {},
       heights({0, 0, 1, 1, 1})},
      {"far past the right edge is the same",
       heights({0, 0, 0, 0, 0}),
       1,
       0,
       40,
       {{3, {1, 0}}, {2, {0}}, {4, {0}}},
       {},
       heights({0, 0, 1, 2, 1})},
      {"a two-wide block is pinned at column 3",
       heights({0, 0, 0, 0, 0}),
       0,
       0,
       4,
       {{4, {1, 0}}, {3, {0}}},
       {},
       heights({0, 0, 0, 1, 2})},
      {"a one-wide block reaches column 4",
       heights({0, 0, 0, 0, 0}),
       5,
       0,
       4,
       {{4, {1, 0}}},
       {},
       heights({0, 0, 0, 0, 2})},
      {"a vertical pair on the empty column 0",
       heights({0, 0, 0, 0, 0}),
       5,
       0,
       0,
       {{0, {1, 0}}},
       {},
       heights({2, 0, 0, 0, 0})},
      {"a negative column is column 0",
       heights({0, 0, 0, 0, 0}),
       5,
       0,
       -3,
       {{0, {1, 0}}},
       {},
       heights({2, 0, 0, 0, 0})},
      {"the block rests on the highest column under it; the others hang",
       heights({2, 0, 0, 0, 0}),
       3,
       0,
       0,
       {{0, {3, 2}}},
       {{1, {2}}, {2, {2}}},
       heights({2, 0, 0, 0, 0})},
      {"an overhang that lands on a bump is supported",
       heights({0, 1, 0, 0, 0}),
       6,
       2,
       0,
       {{0, {1, 0}}, {1, {1}}, {2, {1, 0}}},
       {},
       heights({2, 2, 2, 0, 0})},
      {"a leg that reaches down to the lower column",
       heights({0, 1, 0, 0, 0}),
       0,
       2,
       0,
       {{0, {1, 0}}, {1, {1}}},
       {},
       heights({2, 2, 0, 0, 0})},
      {"a square half over a gap",
       heights({3, 1, 0, 0, 0}),
       4,
       0,
       0,
       {{0, {4, 3}}},
       {{1, {4, 3}}},
       heights({3, 1, 0, 0, 0})},
      {"a square on a level top",
       heights({3, 3, 0, 0, 0}),
       4,
       1,
       0,
       {{0, {4, 3}}, {1, {4, 3}}},
       {},
       heights({5, 5, 0, 0, 0})},
      {"block 6 turned once: the top cell over its own gap hangs",
       heights({0, 0, 0, 0, 0}),
       6,
       1,
       0,
       {{0, {0}}, {1, {2, 1, 0}}},
       {{0, {2}}},
       heights({0, 0, 0, 0, 0})},
      {"block 6 turned three times: the same gap in its right column",
       heights({1, 1, 0, 0, 0}),
       6,
       3,
       0,
       {{0, {3, 2, 1}}, {1, {1}}},
       {{1, {3}}},
       heights({1, 1, 0, 0, 0})},
      {"a whole column of the block over an empty column hangs",
       heights({0, 0, 0, 0, 4}),
       6,
       1,
       3,
       {{4, {6, 5, 4}}},
       {{3, {6, 4}}},
       heights({0, 0, 0, 0, 4})},
      {"a tall column takes a block on top",
       heights({40, 0, 0, 0, 0}),
       2,
       1,
       0,
       {{0, {42, 41, 40}}},
       {},
       heights({43, 0, 0, 0, 0})},
  };
  for (const PlacementRow& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row needs a fresh bloc at rotation 0, since the turns below are counted from there.
    open(row.tower);
    for (int i = 0; i < row.rotation; ++i) send({Rotate{}});
    send({UpdatePosition{row.column, row.index}});
    EXPECT_EQ(state().valid, row.valid);
    EXPECT_EQ(state().notvalid, row.notvalid);

    // Read before the drop, to compare with afterwards. The opened tower must hold an entry for
    // the row's kind, or at() throws.
    const std::int64_t owned = state().blocks.at(row.index);
    send({Accept{row.index}});
    EXPECT_EQ(state().towerBuilt, row.after);
    // Taken from the table and not from the state: a drop that is accepted always raises some
    // column, so equal towers mean a refusal, which must not cost a block.
    const bool placed = !(row.after == row.tower);
    EXPECT_EQ(state().blocks.at(row.index), placed ? owned - 1 : owned);
    // The proposal goes whether the drop was placed or refused.
    EXPECT_TRUE(state().valid.empty());
    EXPECT_TRUE(state().notvalid.empty());
  }
}

TEST_F(TowerTest, OnlyTheDroppedKindLosesOne) {
  open(heights({0, 0, 0, 0, 0}), {{0, 2}, {1, 0}, {2, 3}, {5, 1}});
  send({UpdatePosition{0, 2}, Accept{2}});
  EXPECT_EQ(state().blocks, (IntMap{{0, 2}, {1, 0}, {2, 2}, {5, 1}}));
}

// The count is looked at on Accept and not while dragging: the proposal appears as usual, and only
// the drop comes to nothing. The count stays at 0 and does not go negative.
TEST_F(TowerTest, AKindWithNoneLeftPlacesNothing) {
  open(heights({0, 0, 0, 0, 0}), {{0, 0}, {1, 1}});
  send({UpdatePosition{0, 0}});
  ASSERT_FALSE(state().valid.empty());
  send({Accept{0}});
  EXPECT_EQ(state().towerBuilt, heights({0, 0, 0, 0, 0}));
  EXPECT_EQ(state().blocks, (IntMap{{0, 0}, {1, 1}}));
  EXPECT_TRUE(state().valid.empty());
}

// Column 0 is far below the goal, so the Accept has no reason to raise isFinish either and the
// whole state can be compared.
TEST_F(TowerTest, ADropWithoutAProposalChangesNothing) {
  open(heights({1, 2, 3, 4, 5}));
  const TowerState before = state();
  send({Accept{3}});
  EXPECT_EQ(state(), before);
}

// Uses a proposal with hanging cells, so that both maps have something to clear. The move
// afterwards must give an equal state, which shows that Cancel touched neither the rotation nor
// the blocks.
TEST_F(TowerTest, CancelClearsTheProposalAndAMoveBringsItBack) {
  open(heights({2, 0, 0, 0, 0}));
  send({UpdatePosition{0, 3}});
  const TowerState proposed = state();
  ASSERT_FALSE(proposed.notvalid.empty());
  send({Cancel{}});
  EXPECT_TRUE(state().valid.empty());
  EXPECT_TRUE(state().notvalid.empty());
  EXPECT_EQ(state().towerBuilt, proposed.towerBuilt);
  send({UpdatePosition{0, 3}});
  EXPECT_EQ(state(), proposed);
}

TEST_F(TowerTest, RotateTurnsTheNextProposalButKeepsTheCurrentOne) {
  open(heights({0, 0, 0, 0, 0}));
  send({UpdatePosition{0, 2}});
  const CellHeights flat = {{0, {0}}, {1, {0}}, {2, {0}}};
  ASSERT_EQ(state().valid, flat);

  send({Rotate{}});
  EXPECT_EQ(state().rotation, 1);
  // Still the flat shape of rotation 0, although the rotation is already 1; only the next
  // UpdatePosition works the cells out again.
  EXPECT_EQ(state().valid, flat);
  send({UpdatePosition{0, 2}});
  EXPECT_EQ(state().valid, (CellHeights{{0, {2, 1, 0}}}));

  send({Rotate{}, Rotate{}});
  EXPECT_EQ(state().rotation, 3);
  // The fourth turn wraps round to 0.
  send({Rotate{}});
  EXPECT_EQ(state().rotation, 0);
}

// Columns may reach the goal in any order and grow past it; the tower is finished only when the
// last of the five gets there.
TEST_F(TowerTest, FinishedOnlyWhenAllFiveColumnsReachSix) {
  struct Row {
    IntMap tower;
    int column;  // a vertical pair of block 5 goes here
    bool finished;
  };
  // The pair adds 2 to its column: 4 becomes 6 and finishes the tower, 3 becomes 5 and does not.
  // In the fourth row the pair lands on column 0 while column 2 stays at 4, so the tower remains
  // unfinished.
  const std::vector<Row> rows = {
      {heights({6, 6, 6, 6, 4}), 4, true},  {heights({6, 6, 6, 6, 3}), 4, false},
      {heights({4, 9, 7, 6, 12}), 0, true}, {heights({6, 6, 4, 6, 6}), 0, false},
      {heights({0, 0, 0, 0, 0}), 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(toString(row.tower));
    open(row.tower);
    send({UpdatePosition{row.column, 5}, Accept{5}});
    EXPECT_EQ(state().isFinish, row.finished);
    EXPECT_EQ(tower().isFinish(), row.finished);
  }
}

// isFinish() on the bloc judges the tower's heights at the moment of the call, while the state's
// isFinish is only brought up to date by an Accept. A tower opened already complete thus differs
// between the two until the first drop.
TEST_F(TowerTest, AFinishedTowerIsAnnouncedOnlyByTheFirstDropEvenARefusedOne) {
  open(heights({6, 6, 6, 6, 6}));
  EXPECT_FALSE(state().isFinish);
  EXPECT_TRUE(tower().isFinish());
  send({UpdatePosition{0, 3}});
  EXPECT_FALSE(state().isFinish);

  // Block 6 turned once always has a hanging cell, so this drop is refused.
  send({Rotate{}, UpdatePosition{0, 6}});
  ASSERT_FALSE(state().notvalid.empty());
  send({Accept{6}});
  EXPECT_TRUE(state().isFinish);
  EXPECT_EQ(state().towerBuilt, heights({6, 6, 6, 6, 6}));
}

TEST_F(TowerTest, ChangesToThePlayThroughAfterOpeningAreNotReadAgain) {
  open(heights({0, 0, 0, 0, 0}), {{0, 1}});
  // Both would show at once if the bloc followed the global state: block 0 would gain four and
  // each column would stand at 3.
  sendGlobal(global::AddBlock{{{0, 4}}});
  sendGlobal(global::UpdateTower{heights({3, 3, 3, 3, 3})});
  EXPECT_EQ(state().blocks, (IntMap{{0, 1}}));
  EXPECT_EQ(state().towerBuilt, heights({0, 0, 0, 0, 0}));
}

TEST_F(TowerTest, CloseReportsTheBlocksLeftThenTheTowerToGlobalBloc) {
  open(heights({0, 0, 0, 0, 0}), {{0, 0}, {1, 0}, {2, 2}});
  send({UpdatePosition{0, 2}, Accept{2}});

  std::vector<GameContent> seen;
  Subscription sub =
      globalBloc().listen([&](const GlobalState& s) { seen.push_back(*s.gameContent); });
  tower().close();
  EXPECT_TRUE(seen.empty()) << "the reports are queued, not handled inside close()";
  loop().runDue();

  // One state for each report. The first carries the blocks while the tower is still the old one,
  // the second adds the tower; kinds with a count of 0 stay in the map.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].blocks, (IntMap{{0, 0}, {1, 0}, {2, 1}}));
  EXPECT_EQ(seen[0].builtTower, heights({0, 0, 0, 0, 0}));
  EXPECT_EQ(seen[1].blocks, (IntMap{{0, 0}, {1, 0}, {2, 1}}));
  EXPECT_EQ(seen[1].builtTower, heights({1, 1, 1, 0, 0}));
}

TEST_F(TowerTest, CloseReportsAfterTheStageChangeThatWasSentFirst) {
  open(heights({0, 0, 0, 0, 0}), {{2, 1}});
  send({UpdatePosition{0, 2}, Accept{2}});

  std::vector<GlobalState> seen;
  Subscription sub = globalBloc().listen([&](const GlobalState& s) { seen.push_back(s); });
  // Queued before close(), so it is handled before the two reports.
  globalBloc().add(global::DayPass{});
  tower().close();
  loop().runDue();

  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].stage, GameStage::day);
  EXPECT_EQ(seen[0].gameContent->builtTower, heights({0, 0, 0, 0, 0}));
  EXPECT_EQ(seen[2].gameContent->builtTower, heights({1, 1, 1, 0, 0}));
  // The reports change only their own parts of the play-through as it stands when they are
  // handled, so the new day survives them.
  EXPECT_EQ(seen[2].gameContent->day, 2);
}

TEST_F(TowerTest, EventsStillQueuedWhenClosingAreDropped) {
  open(heights({0, 0, 0, 0, 0}), {{2, 1}});
  // add() only queues the event. Nothing has been handled when close() follows, so neither the
  // proposal nor the drop takes place, and the global tower and blocks keep their opening values.
  tower().add(UpdatePosition{0, 2});
  tower().add(Accept{2});
  tower().close();
  loop().runDue();
  EXPECT_TRUE(tower().isClosed());
  EXPECT_EQ(state().towerBuilt, heights({0, 0, 0, 0, 0}));
  EXPECT_EQ(globalBloc().state().gameContent->builtTower, heights({0, 0, 0, 0, 0}));
  EXPECT_EQ(globalBloc().state().gameContent->blocks, (IntMap{{2, 1}}));
}

TEST(TowerRecords, TextForms) {
  TowerState s;
  s.towerBuilt = heights({2, 0, 0, 0, 0});
  s.blocks = {{3, 1}};
  s.valid = {{0, {3, 2}}};
  s.notvalid = {{1, {2}}, {2, {2}}};
  EXPECT_EQ(s.toString(),
            "TowerState(rotation: 0, towerBuilt: {0: 2, 1: 0, 2: 0, 3: 0, 4: 0}, blocks: {3: 1}, "
            "valid: {0: [3, 2]}, notvalid: {1: [2], 2: [2]}, isFinish: false)");
  // The event keeps the column as it was sent; -1 is brought into range only when the bloc handles
  // it.
  EXPECT_EQ(toString(TowerEvent{UpdatePosition{-1, 6}}),
            "TowerEvent.updatePosition(column: -1, index: 6)");
  EXPECT_EQ(toString(TowerEvent{Rotate{}}), "TowerEvent.rotate()");
  EXPECT_EQ(toString(TowerEvent{Accept{2}}), "TowerEvent.accept(index: 2)");
  EXPECT_EQ(toString(TowerEvent{Cancel{}}), "TowerEvent.cancel()");
}

TEST(TowerRecords, EqualityIgnoresMapOrderButNotListOrder) {
  TowerState a;
  a.towerBuilt = heights({1, 2, 0, 0, 0});
  a.valid = {{0, {3, 2}}, {1, {3}}};
  TowerState b = a;
  // The same heights entered from the last column to the first. Equal states must have equal
  // hashes, so the hash may not depend on the order of entry either.
  b.towerBuilt = {{4, 0}, {3, 0}, {2, 0}, {1, 2}, {0, 1}};
  b.valid = {{1, {3}}, {0, {3, 2}}};
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  // Within a column the heights are a list, so {2, 3} is not {3, 2}.
  b.valid = {{1, {3}}, {0, {2, 3}}};
  EXPECT_NE(a, b);
  EXPECT_NE(hashOf(TowerEvent{Accept{1}}), hashOf(TowerEvent{Accept{2}}));
  EXPECT_EQ(TowerEvent{Accept{1}}, TowerEvent{Accept{1}});
}

}  // namespace
}  // namespace qm

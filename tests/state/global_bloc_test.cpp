#include "state/global_bloc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "storage/save_repo.h"

namespace qm {
namespace {

using namespace global;
namespace fs = std::filesystem;

class GlobalBlocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quillmont-bloc-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    restart();
  }
  void TearDown() override {
    bloc_.reset();
    repo_.reset();
    fs::remove_all(dir_);
  }

  // A fresh run of the game on the same save directory.
  void restart() {
    bloc_.reset();
    if (repo_) repo_->flush();
    repo_.reset();
    repo_ = std::make_unique<SaveRepo>(dir_);
    ASSERT_TRUE(repo_->initSync().ok());
    bloc_ = std::make_unique<GlobalBloc>(*repo_, loop_);
  }

  // A first run of the game on an empty save directory.
  void freshStart() {
    bloc_.reset();
    if (repo_) repo_->flush();
    repo_.reset();
    fs::remove_all(dir_);
    restart();
  }

  void send(GlobalEvent event) {
    bloc_->add(std::move(event));
    loop_.runDue();
  }

  // A play-through in slot 1, at `stage`, loaded (which writes nothing).
  GameContent loadPlayThrough(GameStage stage) {
    GameContent c("Job");
    c.difficulty = Difficulty::real;
    c.savePosition = 1;
    c.stage = stage;
    c.day = 3;
    send(LoadGame{c});
    return c;
  }

  const GlobalState& state() const { return bloc_->state(); }

  ManualClock clock_;
  EventLoop loop_{clock_};
  fs::path dir_;
  std::unique_ptr<SaveRepo> repo_;
  std::unique_ptr<GlobalBloc> bloc_;
};

TEST_F(GlobalBlocTest, FreshHolderIsOnTheCoverWithNothingLoadedAndQuitReturnsThere) {
  EXPECT_EQ(state(), GlobalState{});
  loadPlayThrough(GameStage::shop);
  send(Quit{});
  EXPECT_EQ(state(), GlobalState{});
}

// Each row: the event, sent to a play-through of slot 1 loaded at `from`; the stage shown after it;
// how the record changes; and whether the slot holds the new record afterwards.
struct DayLoopRow {
  const char* what;
  GameStage from;
  GlobalEvent event;
  GameStage shown;
  std::function<void(GameContent&)> change;
  bool saved;
};

TEST_F(GlobalBlocTest, DayLoopTable) {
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
       [](GameContent& c) { c.blocks = {{0, 2}, {3, 1}}; }, false},
      {"updateTower", GameStage::tower, UpdateTower{{{0, 6}, {1, 2}}}, GameStage::tower,
       [](GameContent& c) { c.builtTower = {{0, 6}, {1, 2}}; }, false},
      {"addBlock", GameStage::field, AddBlock{{{2, 1}, {6, 2}}}, GameStage::field,
       [](GameContent& c) {
         c.blocks = {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 0}, {6, 2}};
       },
       false},
      {"dayPass keeps the record's stage", GameStage::tower, DayPass{}, GameStage::day,
       [](GameContent& c) { c.day = 4; }, true},
      {"updateMoney replaces", GameStage::field, UpdateMoney{1.25}, GameStage::field,
       [](GameContent& c) { c.money = 1.25; }, false},
      {"purchase", GameStage::shop, Purchase{shoe}, GameStage::shop,
       [](GameContent& c) {
         c.money = 2.5;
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
    freshStart();
    GameContent expected = loadPlayThrough(row.from);
    ASSERT_FALSE(repo_->getGame(1)) << "loading must not write";
    send(row.event);
    row.change(expected);
    EXPECT_EQ(state().stage, row.shown);
    ASSERT_TRUE(state().gameContent);
    EXPECT_EQ(*state().gameContent, expected);
    EXPECT_EQ(repo_->getGame(1).has_value(), row.saved);
    if (row.saved) {
      EXPECT_EQ(*repo_->getGame(1), expected);
    }
  }
}

TEST_F(GlobalBlocTest, NewGameIsWrittenToItsSlotOnlyWhenTheSlotIsChosen) {
  send(SetName{"Bob"});
  send(SetDifficulty{Difficulty::tough});
  EXPECT_EQ(state().stage, GameStage::cover);
  EXPECT_FALSE(repo_->getGame(2));
  send(SetSavePosition{2});
  EXPECT_EQ(state().stage, GameStage::introduction);

  GameContent expected("Bob");
  expected.difficulty = Difficulty::tough;
  expected.savePosition = 2;
  EXPECT_EQ(state().gameContent, expected);

  restart();  // the slot survives a restart, read back from the file
  EXPECT_EQ(repo_->getGame(2), expected);
  EXPECT_FALSE(repo_->getGame(0));
}

TEST_F(GlobalBlocTest, NameDropsTheLoadedPlayThroughWithoutWriting) {
  loadPlayThrough(GameStage::tower);
  send(SetName{"New"});
  EXPECT_EQ(state().stage, GameStage::tower);
  EXPECT_EQ(state().gameContent, GameContent("New"));
  EXPECT_FALSE(repo_->getGame(1));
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
  send(ChangeStage{GameStage::field});
  send(Quit{});
  restart();
  ASSERT_TRUE(repo_->getGame(0));
  send(LoadGame{*repo_->getGame(0)});
  EXPECT_EQ(state().stage, GameStage::day);
  EXPECT_EQ(state().gameContent->day, 1);
}

TEST_F(GlobalBlocTest, TowerReportsAfterTheNightReachTheSlotWithTheNextSave) {
  loadPlayThrough(GameStage::tower);
  send(DayPass{});
  send(UpdateBlock{{{0, 0}}});
  send(UpdateTower{{{0, 4}}});
  GameContent written = *repo_->getGame(1);
  EXPECT_EQ(written.stage, GameStage::tower);
  EXPECT_EQ(written.day, 4);
  EXPECT_EQ(written.builtTower.at(0), 0);  // the tower from before the visit
  send(ChangeStage{GameStage::field});
  send(ChangeStage{GameStage::tower});
  EXPECT_EQ(repo_->getGame(1)->builtTower.at(0), 4);
}

TEST_F(GlobalBlocTest, UnchangedStateIsNotEmittedButASavingEventStillWrites) {
  loadPlayThrough(GameStage::field);
  send(FinishTutorial{GameStage::field});
  int emitted = 0;
  Subscription sub = bloc_->listen([&](const GlobalState&) { ++emitted; });
  send(FinishTutorial{GameStage::field});
  EXPECT_EQ(emitted, 0);

  send(ChangeStage{GameStage::shop});
  EXPECT_EQ(emitted, 1);
  repo_->saveGame(1, GameContent("Other"));  // the slot now differs from the state
  send(ChangeStage{GameStage::shop});
  EXPECT_EQ(emitted, 1);
  EXPECT_EQ(repo_->getGame(1)->name, "Job");
}

}  // namespace
}  // namespace qm

// One whole day played headless through the game's own router, screens and state holders: the
// day card, the field, the portal, the summary, the shop, the tower and the next day's card, with
// the save slot looked at after every step that writes it and every step that must not.
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/main_page.h"
#include "field/building_block_component.h"
#include "field/player_component.h"
#include "field/trash_component.h"
#include "field/ui/field_game_page.h"
#include "field/ui/field_run.h"
#include "field/ui/pause_panel.h"
#include "field/ui/summary_dialog.h"
#include "hazards/spawn_enemy_component.h"
#include "platform/ui/widget_tester.h"
#include "state/global_bloc.h"
#include "storage/save_repo.h"
#include "story/ui/day_page.h"
#include "support/languages.h"
#include "support/recording_saver.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr std::int64_t kSlot = 2;

class DayLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("quillmont-day-loop-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    saves_ = std::make_unique<SaveRepo>(dir_);
    ASSERT_TRUE(saves_->initSync().ok());
    global_ = std::make_unique<GlobalBloc>(*saves_, tester_.loop());
    tester_.host().provide(*saves_);
    tester_.host().provide(*global_);
  }
  void TearDown() override {
    tester_.setRoot(nullptr);
    global_.reset();
    saves_->flush();
    saves_.reset();
    fs::remove_all(dir_);
  }

  GameContent slot() const {
    const auto saved = saves_->getGame(kSlot);
    EXPECT_TRUE(saved) << "the slot is empty";
    return saved.value_or(GameContent(std::nullopt));
  }
  const GameContent& content() const { return *global_->state().gameContent; }
  GameStage stage() const { return global_->state().stage; }
  // The day card's title for `day`.
  static std::string dayCard(int day) {
    return fmt(tr(DayPage::kTitle), {{"day", std::to_string(day)}});
  }
  void tap(const ui::Finder& finder) {
    tester_.tap(finder);
    tester_.pump();
  }

  // Walks the worker into the portal, which lies 180 pixels below where he started. While the
  // field's portal is a stand-in that nothing touches, the leave question is shown through the
  // world, as the portal shows it.
  void enterPortal(FieldGamePage& page) {
    clearTheWay(page);
    field::QuillmontGame& game = page.game();
    game.player()->position = page.bloc().state().position + engine::Vec2{0, 180};
    for (int frame = 0; frame < 10 && !game.isOverlayShown(overlay::kLeave); ++frame) {
      tester_.pump(16ms);
    }
    if (!game.isOverlayShown(overlay::kLeave)) game.showOverlay(overlay::kLeave);
    tester_.pump();
  }

  // The field lays its pickups and sends its hazards at random: take them away, so that the day's
  // finds are the test's own and nothing bites on the way home.
  void clearTheWay(FieldGamePage& page) {
    // The arrows forget a block that has left by itself.
    for (const auto& child : page.game().provider()->children()) {
      engine::Component* c = child.get();
      if (dynamic_cast<field::BuildingBlockComponent*>(c) ||
          dynamic_cast<field::TrashComponent*>(c) ||
          dynamic_cast<hazards::SpawnEnemyComponent*>(c)) {
        c->removeFromParent();
      }
    }
    tester_.pump(16ms);
  }
  // Whatever lay at the worker's feet in the field's first frames went into the bag: out with it.
  void emptyTheBag(FieldGamePage& page) {
    std::vector<int> picked;
    for (const auto& [slot, item] : page.bloc().state().items) picked.push_back(slot);
    for (int slot : picked) page.bloc().add(field::game::Drop{slot});
    tester_.pump(16ms);
  }

  ui::WidgetTester tester_{{1280, 720}};
  fs::path dir_;
  std::unique_ptr<SaveRepo> saves_;
  std::unique_ptr<GlobalBloc> global_;
};

// Played in each test language: the buttons are found by their keys, the texts through the
// catalogue.
using DayLoopInEachLanguage = InEachLanguage<DayLoopTest>;

TEST_P(DayLoopInEachLanguage, ADayFromItsCardThroughFieldSummaryShopAndTowerToTheNextCard) {
  // A play-through saved on the morning of day 3 with every tutorial read, loaded from the title.
  GameContent saved("Job");
  saved.difficulty = Difficulty::real;
  saved.stage = GameStage::day;
  saved.day = 3;
  saved.savePosition = kSlot;
  for (GameStage s : {GameStage::field, GameStage::tower, GameStage::shop}) {
    saved.hintShown.set(s, true);
  }
  saved.goods.set(allGoods::Basket, true);
  saved.blocks = {{0, 1}, {1, 0}, {2, 0}, {3, 1}, {4, 0}, {5, 0}};
  saved.money = dollarsOf(5);
  saved.health = 0.4;
  saves_->saveGame(kSlot, saved);
  MainPage& router = tester_.pumpWidget(std::make_unique<MainPage>());
  ASSERT_EQ(router.shownStage(), GameStage::cover);
  global_->add(global::LoadGame{*saves_->getGame(kSlot)});
  tester_.pump();

  // The day card, then the field; neither writes the slot.
  ASSERT_EQ(router.shownStage(), GameStage::day);
  tester_.pump(1s);
  EXPECT_TRUE(tester_.exists(dayCard(3)));
  tester_.pump(1500ms);
  ASSERT_EQ(router.shownStage(), GameStage::field);
  EXPECT_EQ(slot(), saved);
  auto& page = dynamic_cast<FieldGamePage&>(router.stageScreen());
  tester_.pump(16ms);
  clearTheWay(page);
  emptyTheBag(page);
  tester_.pump(500ms);
  EXPECT_FALSE(page.game().paused());

  // A day's finds, as the pickups hand them to the bag; the can is dropped again from the bag.
  for (PickableItem item :
       {PickableItem(BuildingItem{.blockIndex = 3, .weight = 4}),
        PickableItem(NormalItem{"A piece of mouldy wood", "wood", 1.5, Money::cents(40)}),
        PickableItem(BuildingItem{.blockIndex = 5, .weight = 4}),
        PickableItem(NormalItem{"A coke can.", "can", 0.7, Money::cents(30)})}) {
    page.bloc().add(field::game::Pick{item});
  }
  tester_.pump();
  tap(tester_.findByKey("bag-button"));
  tap(tester_.findByKey("bag-slot-3"));
  tap(tester_.findByKey("bag-drop"));
  tap(tester_.findByKey("bag-close"));
  EXPECT_EQ(page.bloc().state().items.size(), 3u);
  EXPECT_FALSE(page.game().paused());

  // Home through the portal: the question, then the summary of the day.
  enterPortal(page);
  EXPECT_TRUE(page.game().paused());
  tap(tester_.findByKey("leave-yes"));
  EXPECT_TRUE(tester_.exists(fmt(tr(SummaryDialog::kEarnedLine), {{"amount", "$0.40"}})));
  EXPECT_TRUE(tester_.exists(fmt(tr(SummaryDialog::kSavingsLine), {{"amount", "$3.40"}})));
  EXPECT_EQ(slot(), saved) << "nothing is written before the summary is confirmed";
  tap(tester_.findByKey("summary-OK"));

  // The summary's stage change wrote the day: blocks, savings, the night's health and the shop.
  ASSERT_EQ(router.shownStage(), GameStage::shop);
  GameContent expected = saved;
  expected.blocks = {{0, 1}, {1, 0}, {2, 0}, {3, 2}, {4, 0}, {5, 1}};
  expected.money = Money::cents(500 + 40 - 200);
  expected.health = 0.4 + 0.45;
  expected.stage = GameStage::shop;
  EXPECT_EQ(content(), expected);
  EXPECT_EQ(slot(), expected);

  // The shop: buying the shoe is written at once, and so is leaving for the tower.
  tap(tester_.findByKey("good-Shoe"));
  tap(tester_.findByKey("shop-purchase"));
  expected.goods.set(allGoods::Shoe, true);
  expected.money -= Money::cents(250);
  EXPECT_EQ(slot(), expected);
  tap(tester_.findByKey("shop-quit"));
  ASSERT_EQ(router.shownStage(), GameStage::tower);
  expected.stage = GameStage::tower;
  EXPECT_EQ(slot(), expected);

  // The tower, left for the night: the slot holds the next day, at its card.
  tap(tester_.findByKey("exit-button"));
  tap(tester_.findByKey("done-yes"));
  ASSERT_EQ(router.shownStage(), GameStage::day);
  expected.day = 4;
  expected.stage = GameStage::day;
  EXPECT_EQ(slot(), expected);
  EXPECT_EQ(content().blocks, expected.blocks) << "the tower handed back the unplaced blocks";

  // The next morning's card.
  tester_.pump(1s);
  EXPECT_TRUE(tester_.exists(dayCard(4)));
  saves_->flush();
}

TEST_P(DayLoopInEachLanguage, LeaveToTitleFromThePausedFieldKeepsTheMorningInTheSlot) {
  GameContent saved("Job");
  saved.stage = GameStage::day;
  saved.day = 3;
  saved.savePosition = kSlot;
  saved.hintShown.set(GameStage::field, true);
  saved.money = Money::cents(340);
  saved.blocks = {{0, 1}, {1, 0}, {2, 0}, {3, 1}, {4, 0}, {5, 0}};
  saves_->saveGame(kSlot, saved);
  MainPage& router = tester_.pumpWidget(std::make_unique<MainPage>());
  global_->add(global::LoadGame{*saves_->getGame(kSlot)});
  tester_.pump();
  tester_.pump(1s);
  tester_.pump(1500ms);
  ASSERT_EQ(router.shownStage(), GameStage::field);
  auto& page = dynamic_cast<FieldGamePage&>(router.stageScreen());
  // The day's finds and a bite: none of it is to reach the slot.
  clearTheWay(page);
  page.bloc().add(field::game::Pick{PickableItem(BuildingItem{.blockIndex = 5, .weight = 4})});
  page.bloc().add(field::game::Damage{0.2});
  tester_.pump(16ms);

  tester_.sendKey(SDLK_ESCAPE);
  tester_.pump();
  tap(tester_.findByKey("menu-Leave to title"));
  EXPECT_TRUE(tester_.exists(PausePanel::leaveCost(saved)))
      << "the question promises the morning: day 3, savings of $3.40 and 2 blocks at home";
  tap(tester_.findByKey("pause-leave"));
  ASSERT_EQ(router.shownStage(), GameStage::cover);
  saves_->flush();
  EXPECT_EQ(slot(), saved) << "the slot holds the morning the question promised";

  // Loaded again, the slot starts the same day over from its card.
  global_->add(global::LoadGame{slot()});
  tester_.pump();
  EXPECT_EQ(router.shownStage(), GameStage::day);
  tester_.pump(1s);
  EXPECT_TRUE(tester_.exists(dayCard(3)));
}

INSTANTIATE_IN_EACH_LANGUAGE(DayLoopInEachLanguage);

}  // namespace
}  // namespace qm

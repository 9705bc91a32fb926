// What Escape (and the gamepad's B, which arrives as Escape) does on every question and panel of
// the game, walked through the stage router as a player meets them: a question or panel with a
// way out closes or steps back; one whose only way on is an answer stays.
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_page.h"
#include "field/ui/cant_pick_dialog.h"
#include "field/ui/field_game_page.h"
#include "field/ui/field_run.h"
#include "platform/core/catalogue.h"
#include "support/menu_fixture.h"
#include "title/ui/options_page.h"
#include "tower/ui/build_tower_page.h"
#include "tower/ui/victory_dialog.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

class EscapeTest : public MenuTest {
 protected:
  // Loads a play-through at `stage` (every tutorial read unless `tutorials` is false) and shows
  // the router.
  void enter(GameStage stage, bool tutorials = true) {
    GameContent game("Job");
    game.stage = stage;
    game.savePosition = 0;
    game.day = 2;
    game.money = Money::cents(1000);  // the day summary has a day to settle, not the no-money page
    for (GameStage s : {GameStage::field, GameStage::tower}) game.hintShown.set(s, tutorials);
    send(global::LoadGame{game});
    router_ = &tester_.pumpWidget(std::make_unique<MainPage>());
    tester_.pump(600ms);
  }
  void title() {
    router_ = &tester_.pumpWidget(std::make_unique<MainPage>());
    tester_.pump(600ms);
  }
  FieldGamePage& field() { return dynamic_cast<FieldGamePage&>(router_->stageScreen()); }
  void showOverlay(const char* key) {
    field().game().showOverlay(key);
    tester_.pump();
  }
  void tap(const ui::Finder& finder) {
    tester_.tap(finder);
    tester_.pump(600ms);
  }
  void key(SDL_Keycode k) {
    tester_.sendKey(k);
    tester_.pump(600ms);
  }

  MainPage* router_ = nullptr;
};

// What Escape does to what is shown.
enum class Outcome {
  closes,    // it goes, and what it was opened over takes the keys again
  goesBack,  // the page or panel it was opened from comes back
  nothing,   // it stays: its only way on is an answer
  pauses,    // a notice that waits for nothing: Escape keeps the field's meaning
};

const char* name(Outcome o) {
  switch (o) {
    case Outcome::closes:
      return "closes";
    case Outcome::goesBack:
      return "goes back";
    case Outcome::nothing:
      return "does nothing";
    case Outcome::pauses:
      return "pauses the field";
  }
  return "?";
}

TEST_F(EscapeTest, EscapeClosesEveryQuestionAndPanelWithAWayOutAndNoOther) {
  using F = ui::Finder;
  struct Case {
    const char* what;
    std::function<void()> open;  // from a fresh start to the dialog or panel
    F shown;                     // what is up before Escape
    Outcome outcome;
    F after;  // what shows after Escape (for `nothing`, what still shows)
  };
  const auto inField = [this](std::function<void()> then) {
    return [this, then] {
      enter(GameStage::field);
      then();
    };
  };
  const auto inTower = [this](std::function<void()> then, bool tutorials = true) {
    return [this, then, tutorials] {
      enter(GameStage::tower, tutorials);
      tester_.pump(BuildTowerPage::kTutorialDelay);
      then();
    };
  };
  const auto onTitle = [this](std::function<void()> then) {
    return [this, then] {
      title();
      then();
    };
  };
  const auto none = [] {};
  // The texts are found through the catalogue, the buttons by their keys.
  const auto T = [](const char* msgid) { return F::text(tr(msgid)); };
  const F paused = T("Paused");
  const F music = F::text(OptionsPage::sliderLabel(SettingId::musicVolume, 100));
  const F newGame = F::key("cover-new-game");

  const std::vector<Case> cases = {
      // The field: its questions and panels are overlays over the paused world.
      {"field: the bag", inField([this] { tap(F::key("bag-button")); }), F::key("bag"),
       Outcome::closes, F::key("bag-button")},
      {"field: the leave question", inField([this] { showOverlay(overlay::kLeave); }),
       T("Do you want to leave the mountain now?"), Outcome::closes, F::key("bag-button")},
      {"field: the bag over the leave question", inField([this] {
         showOverlay(overlay::kLeave);
         tap(F::key("bag-button"));
       }),
       F::key("bag"), Outcome::closes, T("Do you want to leave the mountain now?")},
      {"field: the pause panel", inField([this] { key(SDLK_ESCAPE); }), paused, Outcome::closes,
       F::key("bag-button")},
      {"field: the pause panel's leave question", inField([this] {
         key(SDLK_ESCAPE);
         tap(F::key("menu-Leave to title"));
       }),
       T("Leave to the title?"), Outcome::goesBack, paused},
      {"field: options over the pause panel", inField([this] {
         key(SDLK_ESCAPE);
         tap(F::key("menu-Options"));
       }),
       music, Outcome::goesBack, paused},
      {"field: controls over the pause panel", inField([this] {
         key(SDLK_ESCAPE);
         tap(F::key("menu-Controls"));
       }),
       F::key("controls-list"), Outcome::goesBack, paused},
      {"field: the day summary", inField([this] { showOverlay(overlay::kSummary); }),
       F::key("summary-OK"), Outcome::nothing, F::key("summary-OK")},
      {"field: the dead screen", inField([this] {
         showOverlay(overlay::kDead);
         tester_.pump(2s);
       }),
       T("You are dead"), Outcome::nothing, T("You are dead")},
      {"field: the tutorial", [this] { enter(GameStage::field, false); }, F::key("field-tutorial"),
       Outcome::nothing, F::key("field-tutorial")},
      {"field: the notice of a bag too heavy", inField([this] { showOverlay(overlay::kOverload); }),
       F::text(CantPickDialog::message(Refusal::tooHeavy)), Outcome::pauses, paused},
      {"field: the notice of a full bag", inField([this] { showOverlay(overlay::kOveritem); }),
       F::text(CantPickDialog::message(Refusal::bagFull)), Outcome::pauses, paused},

      // The tower: its questions are dialogs over the screen.
      {"tower: the game menu", inTower([this] { key(SDLK_ESCAPE); }), F::key("game-menu"),
       Outcome::closes, F::key("exit-button")},
      {"tower: the question to finish the day", inTower([this] { tap(F::key("exit-button")); }),
       T("Done building for today?"), Outcome::closes, F::key("exit-button")},
      {"tower: the tutorial", inTower([] {}, false), F::key("tower-tutorial"), Outcome::closes,
       F::key("exit-button")},
      {"tower: the victory", inTower([this] {
         VictoryDialog::show(router_->stageScreen().context());
         tester_.pump(600ms);
       }),
       T("Congratulations!"), Outcome::nothing, T("Congratulations!")},

      // The title: Escape is Back on every sub-page and closes its questions.
      {"title: the main page", onTitle(none), newGame, Outcome::nothing, newGame},
      {"title: the name page", onTitle([this] { tap(F::key("cover-new-game")); }),
       T("input your name"), Outcome::goesBack, newGame},
      {"title: the name's confirmation", onTitle([this] {
         tap(F::key("cover-new-game"));
         tester_.enterText(F::type("TextField"), "Ann");
         tap(F::key("name-confirm"));
       }),
       T("You cannot edit this in the future"), Outcome::closes, T("input your name")},
      {"title: the difficulty page", onTitle([this] {
         tap(F::key("cover-new-game"));
         tester_.enterText(F::type("TextField"), "Ann");
         tap(F::key("name-confirm"));
         tap(F::key("name-ok"));
       }),
       F::key("difficulty-tough"), Outcome::goesBack, T("input your name")},
      {"title: the save page", onTitle([this] {
         tap(F::key("cover-new-game"));
         tester_.enterText(F::type("TextField"), "Ann");
         tap(F::key("name-confirm"));
         tap(F::key("name-ok"));
         tap(F::key("difficulty-confirm"));
       }),
       T("Select a save position"), Outcome::goesBack, F::key("difficulty-tough")},
      {"title: the question to cover a record", onTitle([this] {
         GameContent saved("Bea");
         saved.savePosition = 1;
         saves_->saveGame(1, saved);
         tap(F::key("cover-new-game"));
         tester_.enterText(F::type("TextField"), "Ann");
         tap(F::key("name-confirm"));
         tap(F::key("name-ok"));
         tap(F::key("difficulty-confirm"));
         tap(F::key("slot-1"));
       }),
       T("Do you want to overwrite this record?"), Outcome::closes, T("Select a save position")},
      {"title: the load page", onTitle([this] { tap(F::key("cover-load-game")); }),
       T("Select a game"), Outcome::goesBack, newGame},
      {"title: the options", onTitle([this] { tap(F::key("cover-options")); }), music,
       Outcome::goesBack, newGame},
      {"title: the controls", onTitle([this] {
         tap(F::key("cover-options"));
         tap(F::key("options-controls"));
       }),
       F::key("controls-list"), Outcome::goesBack, music},

      // The story: the game menu over the scene.
      {"story: the game menu",
       [this] {
         enter(GameStage::introduction);
         key(SDLK_ESCAPE);
       },
       F::key("game-menu"), Outcome::closes, T("I am back")},
      {"story: options over the game menu",
       [this] {
         enter(GameStage::introduction);
         key(SDLK_ESCAPE);
         tap(F::key("menu-Options"));
       },
       music, Outcome::goesBack, F::key("game-menu")},

      // The shop is a page of its own, left by its Quit: no question to close.
      {"shop: the page", [this] { enter(GameStage::shop); }, T("Shop"), Outcome::nothing,
       T("Shop")},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": Escape " + name(c.outcome));
    c.open();
    ASSERT_TRUE(tester_.exists(c.shown)) << "not shown: " << c.shown.description;
    key(SDLK_ESCAPE);
    if (c.outcome == Outcome::nothing || c.outcome == Outcome::pauses) {
      EXPECT_TRUE(tester_.exists(c.shown)) << "Escape took away " << c.shown.description;
      EXPECT_TRUE(tester_.exists(c.after)) << "not shown after: " << c.after.description;
    } else {
      EXPECT_FALSE(tester_.exists(c.shown)) << "still shown: " << c.shown.description;
      EXPECT_TRUE(tester_.exists(c.after)) << "not shown after: " << c.after.description;
    }
    if (c.outcome == Outcome::closes && router_->shownStage() == GameStage::field) {
      EXPECT_FALSE(tester_.exists(paused)) << "closing is not pausing";
    }
    tester_.setRoot(nullptr);
    router_ = nullptr;
    send(global::Quit{});
  }
}

}  // namespace
}  // namespace qm

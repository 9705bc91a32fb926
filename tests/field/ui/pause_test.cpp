// The field stops whenever the player cannot act: under every dialog, on Escape or Start, and
// while the window is in the background.
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "field/ui/field_run.h"
#include "field/ui/pause_panel.h"
#include "field_screen_fixture.h"
#include "platform/core/catalogue.h"
#include "title/ui/options_page.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
using Overlays = std::vector<std::string>;

class PauseTest : public FieldScreenTest {
 protected:
  // A visit already under way: 100 ms of game time have passed.
  FieldGamePage& playing(GameContent content = seasoned()) {
    FieldGamePage& page = enterField(std::move(content));
    tester.pump(100ms);
    return page;
  }
  // Whether game time moves over a second of frames.
  bool runs(FieldGamePage& page) {
    const double before = page.game().elapsed();
    for (int frame = 0; frame < 60; ++frame) tester.pump(16ms);
    return page.game().elapsed() > before;
  }
  // Taps the button keyed `key` ("menu-Resume": the game menu's Resume).
  void tap(const std::string& key) {
    tester.tap(tester.findByKey(key));
    tester.pump();
  }
};

TEST_F(PauseTest, EscapeAndStartPauseTheFieldAndAgainPlayOn) {
  // The gamepad's Start arrives as the Pause key.
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_PAUSE}) {
    SCOPED_TRACE(key == SDLK_ESCAPE ? "Escape" : "Start");
    FieldGamePage& page = playing();
    ASSERT_TRUE(runs(page));
    tester.sendKey(key);
    tester.pump();
    EXPECT_TRUE(page.game().isOverlayShown(overlay::kPause));
    EXPECT_TRUE(tester.exists(tr("Paused")));
    for (const char* button : {"menu-Resume", "menu-Leave to title"})
      EXPECT_TRUE(tester.exists(tester.findByKey(button))) << button;
    EXPECT_FALSE(runs(page));
    tester.sendKey(key);
    tester.pump();
    EXPECT_FALSE(page.game().isOverlayShown(overlay::kPause));
    EXPECT_TRUE(runs(page));
    tester.setRoot(nullptr);
  }
}

TEST_F(PauseTest, ResumeClosesThePanelAndThePanelNeverOpensOverAnotherDialog) {
  FieldGamePage& page = playing();
  tester.sendKey(SDLK_ESCAPE);
  tester.pump();
  tap("menu-Resume");
  EXPECT_EQ(overlays(page), (Overlays{overlay::kHealthBar}));
  EXPECT_TRUE(runs(page));

  // Under the bag, Escape keeps its meaning there: it closes the bag, with no panel over it.
  tester.tap(tester.findByKey("bag-button"));
  tester.pump();
  EXPECT_FALSE(runs(page));
  tester.sendKey(SDLK_ESCAPE);
  tester.pump();
  EXPECT_EQ(overlays(page), (Overlays{overlay::kHealthBar}));
  EXPECT_TRUE(runs(page));
}

TEST_F(PauseTest, AnyDialogOverTheFieldKeepsItPausedHoweverTheOthersComeAndGo) {
  // The leave question is up and the bag is opened over it and closed again: the question still
  // waits, so the field must not run; "Yes" then shows the summary over a field that stays still.
  FieldGamePage& page = playing();
  show(page, overlay::kLeave);
  EXPECT_FALSE(runs(page));
  tester.tap(tester.findByKey("bag-button"));
  tester.pump();
  tester.tap(tester.findByKey("bag-close"));
  tester.pump();
  ASSERT_EQ(overlays(page), (Overlays{overlay::kHealthBar, overlay::kLeave}));
  EXPECT_FALSE(runs(page)) << "the bag closed, but the leave question still covers the field";
  tap("leave-yes");
  ASSERT_TRUE(page.game().isOverlayShown(overlay::kSummary));
  EXPECT_FALSE(runs(page)) << "no hazard reaches a worker reading his summary";

  // Every dialog that waits for an answer covers the field; the notices of a refused pickup and
  // the health bar do not.
  const struct {
    const char* key;
    bool covers;
  } cases[] = {{overlay::kLeave, true},    {overlay::kBag, true},   {overlay::kSummary, true},
               {overlay::kDead, true},     {overlay::kPause, true}, {overlay::kOverload, false},
               {overlay::kOveritem, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    tester.setRoot(nullptr);
    FieldGamePage& fresh = playing();
    show(fresh, c.key);
    EXPECT_EQ(fresh.covered(), c.covers);
    EXPECT_EQ(runs(fresh), !c.covers);
  }
}

TEST_F(PauseTest, TheBackgroundPausesTheFieldUntilThePlayerAnswers) {
  GameContent content = seasoned();
  content.difficulty = Difficulty::tough;
  content.health = 0.5;
  FieldGamePage& page = playing(content);
  const double health = page.bloc().state().health;
  tester.setAppFocus(ui::AppFocus::background);
  tester.pump();
  EXPECT_TRUE(page.game().isOverlayShown(overlay::kPause));
  const double elapsed = page.game().elapsed();
  tester.pump(10s);
  EXPECT_EQ(page.game().elapsed(), elapsed);
  EXPECT_EQ(page.bloc().state().health, health);

  // Back in front, the field waits for the player, and says so.
  tester.setAppFocus(ui::AppFocus::foreground);
  tester.pump();
  EXPECT_TRUE(tester.exists(tr("Paused")));
  EXPECT_FALSE(runs(page));
  tap("menu-Resume");
  EXPECT_TRUE(runs(page));

  // A window that goes to the background under the bag keeps the bag, paused.
  tester.tap(tester.findByKey("bag-button"));
  tester.pump();
  tester.setAppFocus(ui::AppFocus::background);
  tester.pump();
  EXPECT_EQ(overlays(page), (Overlays{overlay::kHealthBar, overlay::kBag}));
  EXPECT_FALSE(runs(page));
}

TEST_F(PauseTest, LeaveToTitleAsksOnceAndSaysWhatTheSlotWillHold) {
  GameContent content = seasoned();
  content.day = 3;
  content.money = Money::cents(340);
  content.blocks = {{0, 2}, {1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 0}};
  FieldGamePage& page = playing(content);
  tester.sendKey(SDLK_ESCAPE);
  tester.pump();
  tap("menu-Leave to title");
  EXPECT_TRUE(tester.exists(tr("Leave to the title?")));
  // The question's English words, with the day, the savings and the blocks filled in.
  EXPECT_TRUE(tester.exists(
      "Today's walk will be lost. Loading Job's game later starts again on the morning of day 3, "
      "with savings of $3.40 and 3 blocks at home."));
  // Escape takes the question back, and the panel is there again.
  tester.sendKey(SDLK_ESCAPE);
  tester.pump();
  EXPECT_TRUE(tester.exists(tester.findByKey("menu-Resume")));
  EXPECT_FALSE(runs(page));
  tap("menu-Leave to title");
  tap("pause-stay");
  EXPECT_TRUE(tester.exists(tester.findByKey("menu-Resume")));
  tap("menu-Leave to title");
  tap("pause-leave");
  EXPECT_EQ(global.state().stage, GameStage::cover);
  EXPECT_FALSE(global.state().gameContent) << "the play-through is put down";
  EXPECT_TRUE(saver.saves.empty()) << "leaving writes nothing: the slot keeps its morning";
}

TEST_F(PauseTest, QuitGameAsksWhatLeavingToTheTitleAsksAndQuitsWritingNothing) {
  GameContent content = seasoned();
  content.day = 2;
  content.money = Money::cents(150);
  FieldGamePage& page = playing(content);
  tester.sendKey(SDLK_ESCAPE);
  tester.pump();
  tap("menu-Quit game");
  EXPECT_TRUE(tester.exists(tr("Quit the game?")));
  EXPECT_TRUE(tester.exists(PausePanel::leaveCost(content)));
  tap("pause-stay");
  EXPECT_TRUE(tester.exists(tester.findByKey("menu-Resume")));
  EXPECT_FALSE(runs(page));
  EXPECT_FALSE(tester.host().quitRequested());
  tap("menu-Quit game");
  tap("pause-quit");
  EXPECT_TRUE(tester.host().quitRequested());
  EXPECT_TRUE(saver.saves.empty()) << "quitting writes nothing: the slot keeps its morning";
}

TEST_F(PauseTest, OptionsAndControlsOpenOverTheStillPausedField) {
  FieldGamePage& page = playing();
  tester.sendKey(SDLK_PAUSE);
  tester.pump();
  tap("menu-Options");
  EXPECT_TRUE(tester.exists(OptionsPage::sliderLabel(SettingId::musicVolume, 100)));
  EXPECT_FALSE(runs(page));
  tester.tap(tester.findByKey("options-controls"));
  tester.pump();
  EXPECT_TRUE(tester.exists(tester.findByKey("control-pause"))) << "the Controls page is up";
  tester.sendKey(SDLK_ESCAPE);
  tester.pump();
  tester.sendKey(SDLK_ESCAPE);
  tester.pump();
  EXPECT_FALSE(tester.exists(OptionsPage::sliderLabel(SettingId::musicVolume, 100)))
      << "Escape steps back to the pause panel";
  EXPECT_TRUE(tester.exists(tester.findByKey("menu-Resume")));
  EXPECT_FALSE(runs(page));
}

}  // namespace
}  // namespace qm

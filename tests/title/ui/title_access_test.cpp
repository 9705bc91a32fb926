// The title's ways in and out without a keyboard or a second look: Continue, Quit, and the
// letter grid for the name.

#include <SDL2/SDL_keycode.h>

#include <string>

#include "platform/core/catalogue.h"
#include "platform/ui/input_map.h"
#include "support/input_map_guard.h"
#include "support/menu_fixture.h"
#include "title/ui/cover_name_page.h"
#include "title/ui/cover_page.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

class TitleAccessTest : public MenuTest {
 protected:
  InputMapGuard inputs_;  // a test here takes up a gamepad
  CoverPage& show() {
    CoverPage& page = tester_.pumpWidget(std::make_unique<CoverPage>());
    tester_.pump(600ms);
    return page;
  }
  void key(SDL_Keycode k) {
    tester_.sendKey(k);
    tester_.pump(100ms);
  }
  // A press of a gamepad's button, as the window hands it on.
  void pad(SDL_GameControllerButton button) { key(ui::padButton(button)); }
  // A play-through on its third day in `slot`, as the game saved it.
  GameContent saved(int slot) {
    GameContent game("Ann");
    game.day = 3;
    game.stage = GameStage::day;
    game.savePosition = slot;
    saves_->saveGame(slot, game);
    return game;
  }
};

TEST_F(TitleAccessTest, ContinueIsAbsentWithoutASlotPlayedLastOrWhenThatSlotIsEmpty) {
  saved(0);
  show();
  EXPECT_FALSE(tester_.exists(tester_.findByKey("cover-continue"))) << "no slot played yet";
  settings_->add(settings::Set{SettingId::lastSlot, 2});
  tester_.setRoot(nullptr);
  show();
  EXPECT_FALSE(tester_.exists(tester_.findByKey("cover-continue"))) << "slot 2 is empty";
}

TEST_F(TitleAccessTest, ContinueLoadsTheSlotPlayedLast) {
  saved(0);
  const GameContent last = saved(1);
  settings_->add(settings::Set{SettingId::lastSlot, 1});
  show();
  ASSERT_TRUE(tester_.exists(tester_.findByKey("cover-continue")));
  tester_.tap(tester_.findByKey("cover-continue"));
  tester_.pump();
  EXPECT_EQ(state().stage, GameStage::day);
  EXPECT_EQ(state().gameContent, last);
}

TEST_F(TitleAccessTest, QuitEndsTheGameAtOnce) {
  show();
  EXPECT_FALSE(tester_.host().quitRequested());
  tester_.tap(tester_.findByKey("cover-quit"));
  EXPECT_TRUE(tester_.host().quitRequested());
  EXPECT_EQ(state().stage, GameStage::cover) << "nothing is sent or saved";
}

TEST_F(TitleAccessTest, TheLetterGridTypesBobWithTheDpadAndAOnly) {
  // Only what a gamepad sends: the d-pad and A, from the title on. The pad in hand brings the
  // letter grid up on the name page.
  CoverPage& page = show();
  tester_.host().setInputDevice(ui::InputDevice::xboxPad);
  for (int guard = 0; guard < 5 && tester_.focusedLabel() != tr("New Game"); ++guard) {
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  }
  ASSERT_EQ(tester_.focusedLabel(), tr("New Game"));
  pad(SDL_CONTROLLER_BUTTON_A);
  tester_.pump(600ms);
  ASSERT_EQ(page.stage(), CoverStage::name);
  ASSERT_TRUE(tester_.exists(tester_.findByKey("letter-grid")));

  // Up and Left until they go no further: the grid's first key, wherever the focus was.
  for (int i = 0; i < 8; ++i) pad(SDL_CONTROLLER_BUTTON_DPAD_UP);
  for (int i = 0; i < 10; ++i) pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  ASSERT_EQ(tester_.focusedLabel(), "A");
  pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  pad(SDL_CONTROLLER_BUTTON_A);          // B: the first letter in upper case
  pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // l, below b
  pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(tester_.focusedLabel(), "o");
  pad(SDL_CONTROLLER_BUTTON_A);
  pad(SDL_CONTROLLER_BUTTON_DPAD_UP);  // e
  pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  pad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(tester_.exists("Bob_"));
  for (int i = 0; i < 4; ++i) pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // to the last row
  for (int guard = 0; guard < 6 && tester_.focusedLabel() != tr("Done"); ++guard)
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  ASSERT_EQ(tester_.focusedLabel(), tr("Done"));
  pad(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(tester_.exists(fmt(tr(CoverNamePage::kNameQuestion), {{"name", "Bob"}})));
  pad(SDL_CONTROLLER_BUTTON_A);  // OK
  tester_.pump(600ms);
  EXPECT_EQ(page.stage(), CoverStage::difficulty);
  ASSERT_TRUE(state().gameContent);
  EXPECT_EQ(state().gameContent->name, "Bob");
}

TEST_F(TitleAccessTest, DeleteOnTheGridTakesTheLastCharacterAndKeyboardGoesBackToTheField) {
  CoverPage& page = show();
  tester_.tap(tester_.findByKey("cover-new-game"));
  tester_.pump(600ms);
  tester_.tap(tester_.findByKey("name-grid-toggle"));
  tester_.pump(600ms);
  for (const char* key : {"letter-J", "letter-O", "letter-delete"}) {
    tester_.tap(tester_.findByKey(key));
    tester_.pump(100ms);
  }
  EXPECT_TRUE(tester_.exists("J_"));
  tester_.tap(tester_.findByKey("name-grid-toggle"));
  tester_.pump(600ms);
  EXPECT_FALSE(tester_.exists(tester_.findByKey("letter-grid")));
  tester_.sendText("ob");  // the field has the keyboard again
  tester_.pump();
  EXPECT_EQ(*tester_.widget(ui::Finder::type("TextField")).textContent(), "Job");
  EXPECT_EQ(page.stage(), CoverStage::name);
}

}  // namespace
}  // namespace qm

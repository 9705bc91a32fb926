// The Controls page: drawn from the input table, and the place where the player remaps it.

#include "title/ui/controls_page.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <string>

#include "platform/core/catalogue.h"
#include "platform/ui/dialog.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "support/input_map_guard.h"
#include "support/menu_fixture.h"

namespace qm {
namespace {

// An action's name on the page.
std::string label(ui::Action action) {
  return tr(ui::actionInfo(action).label);
}

using namespace std::chrono_literals;

// An empty page that fills the window; it supplies the context the controls and the later dialog
// are opened from.
class BlankScreen final : public ui::Screen {
 public:
  ui::WidgetPtr build(ui::BuildContext&) override { return ui::sizedBoxExpand(); }
};

// Opens the controls over a blank screen for each test. The input map is reached through a global
// function, so what one test remaps would carry over into the next unless it is put back.
class ControlsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The game keeps every remap in the settings (app.cpp does the same).
    ui::inputMap().setOnChanged(
        [this] { settings_->add(settings::SetBindings{ui::inputMap().changed()}); });
    screen_ = &tester_.pumpWidget(std::make_unique<BlankScreen>());
    controls_ = ControlsPage::show(screen_->context());
    tester_.pump();
  }
  void TearDown() override {
    // Done before the base class tears down, because the callback given in SetUp uses settings_
    // through this fixture.
    InputMapGuard::restore();
    MenuTest::TearDown();
  }
  // Taps the action's row, after which the page waits for input: the next key() is taken as the
  // new binding instead of doing its usual work.
  void pick(ui::Action action) {
    tester_.tap(tester_.findByKey("control-" + std::string(ui::actionInfo(action).name)));
    tester_.pump();
  }
  // Gamepad buttons go through here too, since ui::padButton turns them into key codes.
  void key(SDL_Keycode k) {
    tester_.sendKey(k);
    tester_.pump();
  }
  const Settings& settings() const { return settings_->state(); }

  InputMapGuard guard_;
  ui::Screen* screen_ = nullptr;
  ui::DialogHandle controls_;
};

// Both lists are sorted, so the order on the page is free, but a missing, extra or doubled row
// fails the comparison.
TEST_F(ControlsTest, ThePageListsExactlyTheActionsOfTheTable) {
  std::vector<std::string> shown;
  for (const ui::Widget* w :
       tester_.findAll({[](const ui::Widget& w) { return w.key.starts_with("control-"); }})) {
    shown.push_back(w->key);
  }
  std::vector<std::string> table;
  for (const ui::ActionInfo& a : ui::actionTable()) {
    table.push_back("control-" + std::string(a.name));
    EXPECT_TRUE(tester_.exists(tr(a.label))) << a.name;
    EXPECT_TRUE(tester_.exists(ui::inputMap().prompt(a.action))) << a.name;
  }
  std::ranges::sort(shown);
  std::ranges::sort(table);
  EXPECT_EQ(shown, table);
}

TEST_F(ControlsTest, AKeyPressedAfterPickingAnActionBecomesItsKeyAndTheSettingsKeepIt) {
  pick(ui::Action::walkUp);
  EXPECT_TRUE(tester_.exists(tr("Press a key or button")));
  key(SDLK_i);
  EXPECT_TRUE(ui::isAction(ui::Action::walkUp, SDLK_i));
  EXPECT_FALSE(ui::isAction(ui::Action::walkUp, SDLK_w));
  EXPECT_TRUE(tester_.exists(
      fmt(tr(ControlsPage::kRemapped), {{"action", label(ui::Action::walkUp)}, {"input", "I"}})));
  EXPECT_TRUE(tester_.exists("I")) << "the row shows its new key";
  EXPECT_EQ(settings().bindings, (std::map<std::string, std::string>{{"walk_up", "I,PadUp"}}));
  EXPECT_TRUE(controls_.isOpen());
}

TEST_F(ControlsTest, BackRemappedToALetterClosesADialogAndTheControlsWithIt) {
  pick(ui::Action::back);
  key(SDLK_q);
  ASSERT_TRUE(ui::isAction(ui::Action::back, SDLK_q));
  key(SDLK_ESCAPE);
  EXPECT_TRUE(controls_.isOpen()) << "Escape is no longer back";
  key(SDLK_q);
  EXPECT_FALSE(controls_.isOpen());

  // Opened after the controls have closed, to show that the remapped key also works in a dialog
  // that knows nothing of the controls page.
  ui::DialogHandle question = ui::showDialog(
      screen_->context(), [](ui::BuildContext&) { return ui::text("Sure?"); },
      ui::Dismissible::byTapOutside);
  tester_.pump();
  key(SDLK_ESCAPE);
  EXPECT_TRUE(question.isOpen());
  key(SDLK_q);
  EXPECT_FALSE(question.isOpen());
}

// Up is the one key of focusUp, so taking it would leave that action without a key: the remap is
// refused, Tab stays and nothing is stored. walkDown has both S and Down, so S may move to walkUp
// while Down remains.
TEST_F(ControlsTest, AKeyThatIsAnotherActionsOnlyKeyIsRefusedAndOneItHasTwiceIsMoved) {
  pick(ui::Action::focusNext);
  key(SDLK_UP);
  EXPECT_TRUE(tester_.exists(
      fmt(tr(ControlsPage::kOnlyKey), {{"input", "Up"}, {"other", label(ui::Action::focusUp)}})));
  EXPECT_TRUE(ui::isAction(ui::Action::focusNext, SDLK_TAB));
  EXPECT_TRUE(settings().bindings.empty());

  pick(ui::Action::walkUp);
  key(SDLK_s);
  EXPECT_TRUE(tester_.exists(
      fmt(tr(ControlsPage::kRemappedFrom), {{"action", label(ui::Action::walkUp)},
                                            {"input", "S"},
                                            {"other", label(ui::Action::walkDown)}})));
  EXPECT_TRUE(ui::isAction(ui::Action::walkUp, SDLK_s));
  EXPECT_FALSE(ui::isAction(ui::Action::walkDown, SDLK_s));
  EXPECT_TRUE(ui::isAction(ui::Action::walkDown, SDLK_DOWN));
}

// During the wait Escape neither becomes the key of confirm nor closes the page; it just ends the
// wait.
TEST_F(ControlsTest, EscapeWhileWaitingCancelsAndResetPutsEveryDefaultBack) {
  pick(ui::Action::confirm);
  key(SDLK_ESCAPE);
  EXPECT_TRUE(controls_.isOpen());
  EXPECT_FALSE(tester_.exists(tr("Press a key or button")));
  EXPECT_TRUE(ui::inputMap().isDefault(ui::Action::confirm));

  pick(ui::Action::pause);
  key(SDLK_p);
  // Makes sure there is a change to undo; without it the checks after the reset could pass with
  // nothing done.
  ASSERT_FALSE(settings().bindings.empty());
  tester_.tap(tester_.findByKey("controls-reset"));
  tester_.pump();
  EXPECT_TRUE(ui::inputMap().changed().empty());
  EXPECT_TRUE(settings().bindings.empty());
}

// The names follow the position of a button, not its letter: SDL's X is the left face button,
// shown as Square on a PlayStation pad and as Y on a Nintendo one.
TEST_F(ControlsTest, AGamepadButtonRemapsTheButtonsAndThePageNamesThePadInHand) {
  pick(ui::Action::confirm);
  key(ui::padButton(SDL_CONTROLLER_BUTTON_X));
  EXPECT_EQ(ui::inputMap().buttons(ui::Action::confirm),
            std::vector<ui::Binding>{{ui::padButton(SDL_CONTROLLER_BUTTON_X)}});
  EXPECT_TRUE(ui::isAction(ui::Action::confirm, SDLK_RETURN)) << "the keys stay";

  tester_.host().setInputDevice(ui::InputDevice::playStationPad);
  tester_.pump();
  EXPECT_TRUE(tester_.exists("Square")) << "confirm, on a PlayStation pad";
  EXPECT_TRUE(tester_.exists("Circle")) << "back";
  tester_.host().setInputDevice(ui::InputDevice::nintendoPad);
  tester_.pump();
  EXPECT_TRUE(tester_.exists("Y"));
  EXPECT_TRUE(tester_.exists("A")) << "back is the right face button, A on a Nintendo pad";
  // Page Down is sent for its device alone: the prompts go back to key names, and confirm still
  // lists its three keys after its button was remapped.
  key(SDLK_PAGEDOWN);  // any key: the keyboard is in hand again
  EXPECT_TRUE(tester_.exists("Enter, Keypad Enter, Space"));
}

}  // namespace
}  // namespace qm

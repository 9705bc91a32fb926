/*
 * Feeds made-up SDL controller events to the gamepad handler and checks what a focused widget
 * hears from them. The handler turns buttons and the left stick into key presses and releases on
 * the tester's host, and a listener logs each by name with a plus or minus sign. The events form
 * one continuous story, because the stick's effect depends on the direction it already holds.
 */
#include "platform/ui/gamepad_input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "platform/ui/widget_tester.h"
#include "test_screens.h"

namespace qm::ui {
namespace {

using testing::screenOf;

// The event is zeroed first, so every field not set here, such as the controller's id, is 0.
SDL_Event button(Uint32 type, Uint8 which) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = which;
  return e;
}

// Values run from -32768 to 32767; on the vertical axis, negative is up.
SDL_Event axis(Uint8 which, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = which;
  e.caxis.value = value;
  return e;
}

TEST(GamepadInput, ButtonsArriveAsThemselvesAndTheLeftStickAsTheDpad) {
  WidgetTester tester({200, 100});
  std::vector<std::string> log;
  tester.pumpWidget(screenOf([&log](BuildContext&) {
    return keyboardListener(
        {.onKeyDown = [&log](SDL_Keycode k, Uint16) { log.push_back("+" + inputName({k})); },
         .onKeyUp = [&log](SDL_Keycode k, Uint16) { log.push_back("-" + inputName({k})); }},
        text("pad"));
  }));
  GamepadInput pad(tester.host());
  const SDL_Event events[] = {
      button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP),
      button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP),
      button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
      button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A),
      button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B),
      button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_GUIDE),  // the system's: nothing
      axis(SDL_CONTROLLER_AXIS_LEFTX, 8000),                          // a nudge: nothing
      axis(SDL_CONTROLLER_AXIS_LEFTX, 20000),                         // pushed right
      axis(SDL_CONTROLLER_AXIS_LEFTX, 12000),   // eased off, still past the let-go line
      axis(SDL_CONTROLLER_AXIS_LEFTX, -30000),  // flicked left: right comes up, left goes down
      axis(SDL_CONTROLLER_AXIS_LEFTX, 0),
      axis(SDL_CONTROLLER_AXIS_LEFTY, -20000),  // up
      axis(SDL_CONTROLLER_AXIS_RIGHTY, 30000),  // the right stick: nothing
  };
  // Events that produce no key press, such as the nudge or the right stick, still count as
  // handled.
  for (const SDL_Event& e : events) EXPECT_TRUE(pad.handle(e));
  // The reading of 12000 adds no entry: letting go takes a smaller push than pressing did, so a
  // stick hovering near one threshold does not chatter. B and the last D-pad up have no release
  // because the events end while they are held.
  EXPECT_EQ(log,
            (std::vector<std::string>{"+D-pad up", "-D-pad up", "+A", "-A", "+B", "+D-pad right",
                                      "-D-pad right", "+D-pad left", "-D-pad left", "+D-pad up"}));
  // What they mean is the table's.
  EXPECT_TRUE(isAction(Action::confirm, padButton(SDL_CONTROLLER_BUTTON_A)));
  EXPECT_TRUE(isAction(Action::back, padButton(SDL_CONTROLLER_BUTTON_B)));
  EXPECT_TRUE(isAction(Action::pause, padButton(SDL_CONTROLLER_BUTTON_START)));
  EXPECT_TRUE(isAction(Action::walkUp, padButton(SDL_CONTROLLER_BUTTON_DPAD_UP)));
  EXPECT_NE(inputMap().device(), InputDevice::keyboard) << "the pad is in hand";
  tester.sendKey(SDLK_x);
  EXPECT_EQ(inputMap().device(), InputDevice::keyboard) << "and then the keyboard";
  // A keyboard event is not the pad's, and the false result leaves it for others to handle.
  SDL_Event other{};
  other.type = SDL_KEYDOWN;
  EXPECT_FALSE(pad.handle(other));
}

}  // namespace
}  // namespace qm::ui

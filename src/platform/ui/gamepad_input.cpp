#include "platform/ui/gamepad_input.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/ui/host.h"

namespace qm::ui {

namespace {

// The stick counts as pushed past half way and as let go below a third (so it does not chatter).
constexpr Sint16 kPushed = 16384;
constexpr Sint16 kReleased = 10923;

// The buttons the game hears: the face buttons, Back and Start, the sticks' clicks, the
// shoulders and the d-pad (not the Guide button, which belongs to the system).
bool heard(Uint8 button) {
  return button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT && button != SDL_CONTROLLER_BUTTON_GUIDE;
}

InputDevice deviceOf(SDL_GameController* c) {
  switch (SDL_GameControllerGetType(c)) {
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
      return InputDevice::playStationPad;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
      return InputDevice::nintendoPad;
    default:
      return InputDevice::xboxPad;
  }
}

}  // namespace

GamepadInput::~GamepadInput() {
  for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadInput::start() {
  if (started_) return;
  started_ = true;
  // Buttons by their place on the pad, not by their label: the lower face button is SDL's A on a
  // Nintendo pad too, and prompts name it by the pad's own label.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "quillmont: no game controllers: %s\n", SDL_GetError());
    started_ = false;
    return;
  }
  // Controllers already plugged in are announced as added devices; they open there.
}

bool GamepadInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = open_.find(e.cdevice.which); it != open_.end()) {
        SDL_GameControllerClose(it->second);
        open_.erase(it);
        // Whatever it held comes up.
        for (auto& [button, down] : stickButtons_) setButton(button, false);
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (heard(e.cbutton.button)) {
        const InputCode button = padButton(SDL_GameControllerButton(e.cbutton.button));
        if (e.type == SDL_CONTROLLERBUTTONDOWN) {
          used(e.cbutton.which);
          host_.keyDown(button, KMOD_NONE);
        } else {
          host_.keyUp(button, KMOD_NONE);
        }
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (std::abs(int(e.caxis.value)) >= kPushed) used(e.caxis.which);
      stick(SDL_GameControllerAxis(e.caxis.axis), e.caxis.value);
      return true;
    default:
      return false;
  }
}

void GamepadInput::stick(SDL_GameControllerAxis axis, Sint16 value) {
  InputCode negative = 0, positive = 0;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX)
    negative = padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
    positive = padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  else if (axis == SDL_CONTROLLER_AXIS_LEFTY)
    negative = padButton(SDL_CONTROLLER_BUTTON_DPAD_UP),
    positive = padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  else
    return;
  // Let go first, then press: a flick from one side to the other releases the old direction
  // before the new one goes down.
  const std::pair<InputCode, int> pushes[] = {{negative, -int(value)}, {positive, int(value)}};
  for (const auto& [button, push] : pushes) {
    if (stickButtons_[button] && push < kReleased) setButton(button, false);
  }
  for (const auto& [button, push] : pushes) {
    if (!stickButtons_[button] && push >= kPushed) setButton(button, true);
  }
}

void GamepadInput::setButton(InputCode button, bool down) {
  if (stickButtons_[button] == down) return;
  stickButtons_[button] = down;
  if (down)
    host_.keyDown(button, KMOD_NONE);
  else
    host_.keyUp(button, KMOD_NONE);
}

void GamepadInput::used(SDL_JoystickID id) {
  const auto it = open_.find(id);
  host_.setInputDevice(it != open_.end() ? deviceOf(it->second) : InputDevice::xboxPad);
}

}  // namespace qm::ui

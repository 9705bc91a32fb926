#include "platform/ui/gamepad_input.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "platform/ui/host.h"

namespace qm::ui {

namespace {

// The stick counts as pushed past half way and as let go below a third (so it does not chatter).
constexpr Sint16 kPushed = 16384;
constexpr Sint16 kReleased = 10923;

SDL_Keycode keyOfButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return SDLK_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return SDLK_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return SDLK_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return SDLK_RIGHT;
    case SDL_CONTROLLER_BUTTON_A:
      return SDLK_RETURN;
    case SDL_CONTROLLER_BUTTON_B:
      return SDLK_ESCAPE;
    // Start pauses and resumes a game, as the keyboard's Pause key does.
    case SDL_CONTROLLER_BUTTON_START:
      return SDLK_PAUSE;
    default:
      return SDLK_UNKNOWN;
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
        for (auto& [key, down] : stickKeys_) setKey(key, false);
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const SDL_Keycode key = keyOfButton(e.cbutton.button); key != SDLK_UNKNOWN) {
        if (e.type == SDL_CONTROLLERBUTTONDOWN)
          host_.keyDown(key, KMOD_NONE);
        else
          host_.keyUp(key, KMOD_NONE);
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      stick(SDL_GameControllerAxis(e.caxis.axis), e.caxis.value);
      return true;
    default:
      return false;
  }
}

void GamepadInput::stick(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Keycode negative = SDLK_UNKNOWN, positive = SDLK_UNKNOWN;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX)
    negative = SDLK_LEFT, positive = SDLK_RIGHT;
  else if (axis == SDL_CONTROLLER_AXIS_LEFTY)
    negative = SDLK_UP, positive = SDLK_DOWN;
  else
    return;
  // Let go first, then press: a flick from one side to the other releases the old direction
  // before the new one goes down.
  const std::pair<SDL_Keycode, int> pushes[] = {{negative, -int(value)}, {positive, int(value)}};
  for (const auto& [key, push] : pushes) {
    if (stickKeys_[key] && push < kReleased) setKey(key, false);
  }
  for (const auto& [key, push] : pushes) {
    if (!stickKeys_[key] && push >= kPushed) setKey(key, true);
  }
}

void GamepadInput::setKey(SDL_Keycode key, bool down) {
  if (stickKeys_[key] == down) return;
  stickKeys_[key] = down;
  if (down)
    host_.keyDown(key, KMOD_NONE);
  else
    host_.keyUp(key, KMOD_NONE);
}

}  // namespace qm::ui

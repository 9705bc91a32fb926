#pragma once

// Internal to the toolkit: a game controller as keys. The d-pad and the left stick are the arrow
// keys (so a gamepad walks the worker as the arrows do), A is Return, B is Escape and Start is
// the Pause key. The game
// controller system starts only after the first frame, so start-up never waits for it; a
// controller plugged in later works as soon as SDL announces it.

#include <SDL2/SDL_events.h>

#include <map>

namespace qm::ui {

class Host;

class GamepadInput {
 public:
  explicit GamepadInput(Host& host) : host_(host) {}
  ~GamepadInput();
  GamepadInput(const GamepadInput&) = delete;
  GamepadInput& operator=(const GamepadInput&) = delete;

  // Starts the game controller system and opens what is plugged in. Safe to call again.
  void start();
  // Takes the event if it is a controller's; returns false for any other event.
  bool handle(const SDL_Event& e);

 private:
  void stick(SDL_GameControllerAxis axis, Sint16 value);
  void setKey(SDL_Keycode key, bool down);

  Host& host_;
  bool started_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  std::map<SDL_Keycode, bool> stickKeys_;  // arrow keys the stick holds down now
};

}  // namespace qm::ui

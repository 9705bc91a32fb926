#pragma once

// Internal to the toolkit: game controllers. A button goes to the host as the button it is
// (input_map.h gives each its own code, and the table says what it means); the left stick pushed
// past half way is the d-pad. Every button and push tells the host the pad is the device in hand,
// with the kind of pad it is, so prompts name its buttons. The game controller system starts only
// after the first frame, so start-up never waits for it; a controller plugged in later works as
// soon as SDL announces it.

#include <SDL2/SDL_events.h>

#include <map>

#include "platform/ui/input_map.h"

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
  void setButton(InputCode button, bool down);
  void used(SDL_JoystickID id);

  Host& host_;
  bool started_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  std::map<InputCode, bool> stickButtons_;  // d-pad buttons the stick holds down now
};

}  // namespace qm::ui

#pragma once

#include <functional>

#include "platform/ui/host.h"
#include "platform/ui/window_runner.h"

namespace qm {

class AudioService;
class GlobalBloc;
class SaveRepo;

// What the game's run offers to code that drives it (the end-to-end test) once the window is up.
struct RunningGame {
  ui::Host& host;
  SaveRepo& saves;
  GlobalBloc& bloc;
  AudioService& audio;
};

struct GameOptions {
  ui::WindowOptions window;
  // Called once, after start-up and before the first frame.
  std::function<void(RunningGame&)> onStarted;
};

// The game's start-up and run: starts preloading the sound effects and opening the save store
// (neither is waited for), builds the theme and the root screen, and runs the window until it is
// closed. Returns the process exit code. Nothing is saved at exit beyond what the day loop wrote.
int runGame(GameOptions options = {});

// The sound effects preloaded at start-up, from "assets/audio/".
inline constexpr const char* kPreloadedSounds[] = {"explosion.mp3", "footstep.mp3", "mosquito.mp3",
                                                   "zombie.mp3"};

}  // namespace qm

#pragma once

#include <functional>

#include "platform/ui/host.h"
#include "platform/ui/window_runner.h"

namespace qm {

class AudioService;
class GlobalBloc;
class SaveNoticeBloc;
class SaveRepo;
class SettingsBloc;

// What the game's run offers to code that drives it (the end-to-end test) once the window is up.
struct RunningGame {
  ui::Host& host;
  SaveRepo& saves;
  GlobalBloc& bloc;
  SettingsBloc& settings;
  AudioService& audio;
  SaveNoticeBloc& saveNotice;
};

struct GameOptions {
  ui::WindowOptions window;
  // Called once, after start-up and before the first frame.
  std::function<void(RunningGame&)> onStarted;
};

// The game's start-up and run: ignores SIGXFSZ (a file-size limit fails a save, which the player is
// told of), reads the settings (settings.ini in $XDG_CONFIG_HOME/quillmont),
// starts preloading the sound effects and opening the save store (neither is waited for), builds
// the theme and the root screen, and runs the window, where the settings placed it, until it is
// closed. Returns the process exit code. At exit the settings that waited for their turn are
// written; nothing of the game is saved beyond what the day loop wrote. `options.window`'s frame
// and fullscreen are the settings'; its hooks are called besides the settings' own.
int runGame(GameOptions options = {});

// The effect the options page plays once, at the level its slider shows, when the effects
// volume's slider is let go (AudioService::playAtLevel).
inline constexpr const char* kEffectsSample = "footstep.mp3";

// The sound effects preloaded at start-up, from "assets/audio/".
inline constexpr const char* kPreloadedSounds[] = {"explosion.mp3", "footstep.mp3", "mosquito.mp3",
                                                   "pickup.mp3", "zombie.mp3"};

}  // namespace qm

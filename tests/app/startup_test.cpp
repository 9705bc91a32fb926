// Plays the title flow through the game's real start-up and run loop, headless: SDL's dummy video
// driver, the software renderer, and input fed as SDL events, as a player's clicks and keys arrive.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/core/catalogue.h"
#include "platform/services/audio.h"
#include "platform/ui/widget.h"
#include "platform/ui/widget_tester.h"
#include "state/global_bloc.h"
#include "state/settings_bloc.h"
#include "state/settings_table.h"
#include "storage/save_repo.h"
#include "storage/settings_file.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Window pixels per logical pixel of the running game: the window opens no larger than the
// display (the dummy driver's is 1024 x 768), so the layout's points are scaled on the way out.
float clickScale = 1;

void pushClick(ui::Point logical) {
  const ui::Point at{logical.x * clickScale, logical.y * clickScale};
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = int(at.x);
    e.button.y = int(at.y);
    SDL_PushEvent(&e);
  }
}

void pushText(const std::string& text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", text.c_str());
  SDL_PushEvent(&e);
}

// One step of the player's script: wait until `finder` shows something, then act on it.
struct Step {
  ui::Finder finder;
  std::function<void(const ui::Widget&)> act;
};

Step click(ui::Finder finder) {
  return {std::move(finder), [](const ui::Widget& w) { pushClick(w.rect().center()); }};
}

TEST(Startup, NewGameFromTheTitleReachesTheIntroductionAndIsWrittenToSlotZero) {
  const fs::path home =
      fs::temp_directory_path() / ("quillmont-startup-" + std::to_string(::getpid()));
  fs::remove_all(home);
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);

  std::vector<Step> script = {
      click(ui::Finder::key("cover-new-game")),
      {ui::Finder::type("TextField"),
       [](const ui::Widget& w) {
         pushClick(w.rect().center());
         pushText("Bob");
       }},
      click(ui::Finder::key("name-confirm")),
      click(ui::Finder::key("name-ok")),
      click(ui::Finder::key("difficulty-tough")),
      click(ui::Finder::key("difficulty-confirm")),
      click(ui::Finder::key("slot-0")),
  };
  std::size_t next = 0;
  bool timedOut = false;
  GameStage finalStage = GameStage::cover;
  Timer driver;
  Timer deadline;

  GameOptions options;
  options.window.renderer = ui::RendererChoice::software;
  options.onStarted = [&](RunningGame& game) {
    EventLoop& loop = game.host.loop();
    // Each step waits for its widget and for the page before it to settle (fades of 500 ms).
    driver = loop.startPeriodic(150ms, [&] {
      if (next == script.size()) {
        if (game.bloc.state().stage == GameStage::introduction) {
          finalStage = game.bloc.state().stage;
          game.host.requestQuit();
        }
        return;
      }
      const auto found = ui::findAll(game.host, script[next].finder);
      clickScale = game.host.uiScaleFactor();
      if (!found.empty()) {
        script[next].act(*found.back());
        ++next;
      }
    });
    deadline = loop.startTimer(60s, [&] {
      timedOut = true;
      game.host.requestQuit();
    });
  };
  ASSERT_EQ(runGame(std::move(options)), 0);
  ASSERT_FALSE(timedOut) << "stuck before step " << next << " of " << script.size();
  EXPECT_EQ(finalStage, GameStage::introduction);

  // The slot as the next run of the game finds it in the file.
  SaveRepo saves(home / "quillmont");
  ASSERT_TRUE(saves.initSync().ok());
  auto slot = saves.getGame(0);
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->stage, GameStage::introduction);
  EXPECT_EQ(slot->name, "Bob");
  EXPECT_EQ(slot->difficulty, Difficulty::tough);
  EXPECT_FALSE(saves.getGame(1));
  fs::remove_all(home);
}

// The game's one window (SDL numbers a process's windows from 1).
SDL_Window* theWindow() {
  for (Uint32 id = 1; id < 10000; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

bool isFullscreen() {
  return (SDL_GetWindowFlags(theWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void push(SDL_Event e) {
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Set by a step made with waitFor while what it waits for has not come: the step runs again.
bool stepAgain = false;

// A step that waits until `ready` holds (checked every 30 ms, up to runGameSteps' deadline): what
// the window and the settings' holder do comes a turn or more after the step that asked for it,
// and later still on a loaded machine.
std::function<void(RunningGame&)> waitFor(std::function<bool(RunningGame&)> ready) {
  return [ready = std::move(ready)](RunningGame& game) { stepAgain = !ready(game); };
}

// Runs the game and carries out `steps` 30 ms apart once its first frame is up, each in a turn of
// its own (events a step pushes are dispatched before the next); then closes the window.
void runGameSteps(std::vector<std::function<void(RunningGame&)>> steps) {
  std::size_t next = 0;
  bool timedOut = false;
  Timer stepper, deadline;
  RunningGame* game = nullptr;
  std::function<void()> step = [&] {
    if (next == steps.size()) return game->host.requestQuit();
    stepAgain = false;
    steps[next](*game);
    if (!stepAgain) ++next;
    stepper = game->host.loop().startTimer(30ms, step);
  };
  GameOptions options;
  options.window.renderer = ui::RendererChoice::software;
  options.onStarted = [&](RunningGame& running) {
    game = &running;
    deadline = running.host.loop().startTimer(20s, [&] {
      timedOut = true;
      running.host.requestQuit();
    });
  };
  options.window.onFirstFrame = [&] { stepper = game->host.loop().startTimer(30ms, step); };
  ASSERT_EQ(runGame(std::move(options)), 0);
  EXPECT_FALSE(timedOut) << "stuck at step " << next;
  EXPECT_EQ(next, steps.size());
}

// As a player would: music down and fullscreen on in the options, the window made smaller and
// moved, quit; the next start is fullscreen with the music down, and F11 there is remembered too.
TEST(Startup, SettingsChangedInOneRunAreThoseOfTheNext) {
  const fs::path home =
      fs::temp_directory_path() / ("quillmont-settings-" + std::to_string(::getpid()));
  fs::remove_all(home);
  ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path file = home / "config/quillmont/settings.ini";

  runGameSteps({
      [](RunningGame& game) {
        EXPECT_EQ(game.settings.state(), Settings{}) << "a first run has the defaults";
        EXPECT_FALSE(isFullscreen());
        // The window made smaller and moved while it is a window, as its frame tells.
        SDL_SetWindowSize(theWindow(), 800, 450);
        SDL_SetWindowPosition(theWindow(), 10, 20);
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_MOVED;
        e.window.windowID = SDL_GetWindowID(theWindow());
        push(e);
      },
      waitFor([](RunningGame& game) { return game.settings.state().window.has_value(); }),
      [](RunningGame& game) {
        game.settings.add(settings::Set{SettingId::musicVolume, 30});
        game.settings.add(settings::Set{SettingId::fullscreen, true});
      },
      waitFor([](RunningGame&) { return isFullscreen(); }),
      [](RunningGame& game) {
        EXPECT_TRUE(isFullscreen()) << "the option switches the window";
        EXPECT_DOUBLE_EQ(game.audio.musicLevel(), 0.3);
        EXPECT_DOUBLE_EQ(game.audio.effectsLevel(), 1.0);
      },
  });
  Settings expected;
  expected.musicVolume = 30;
  expected.fullscreen = true;
  expected.window = WindowGeometry{10, 20, 800, 450};
  SettingsRead read = readSettingsFile(file);
  EXPECT_EQ(read.settings, expected) << read.settings.toString();
  EXPECT_EQ(read.problem, "");

  runGameSteps({
      [&](RunningGame& game) {
        EXPECT_EQ(game.settings.state(), expected) << game.settings.state().toString();
        EXPECT_TRUE(isFullscreen()) << "fullscreen comes back fullscreen";
        EXPECT_DOUBLE_EQ(game.audio.musicLevel(), 0.3);
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F11;
        push(e);
      },
      waitFor([](RunningGame&) { return !isFullscreen(); }),
      [](RunningGame& game) {
        EXPECT_FALSE(isFullscreen());
        EXPECT_FALSE(game.settings.state().fullscreen) << "F11 updates the setting";
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(theWindow(), &x, &y);
        SDL_GetWindowSize(theWindow(), &w, &h);
        EXPECT_EQ((WindowGeometry{x, y, w, h}), (WindowGeometry{10, 20, 800, 450}))
            << "back at the remembered place";
      },
  });
  expected.fullscreen = false;
  read = readSettingsFile(file);
  EXPECT_EQ(read.settings, expected) << read.settings.toString();
  fs::remove_all(home);
}

// The language follows the setting at once, without a restart: "System" reads the environment
// (here the pseudo-language), English is English, and the choice is kept for the next run.
TEST(Startup, TheLanguageOptionSwitchesEveryTextAtOnce) {
  const fs::path home =
      fs::temp_directory_path() / ("quillmont-language-" + std::to_string(::getpid()));
  fs::remove_all(home);
  ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::setenv("QUILLMONT_LANGUAGE", "pseudo", 1);
  const auto shows = [](RunningGame& game, const std::string& text) {
    return !ui::findAll(game.host, ui::Finder::text(text)).empty();
  };
  runGameSteps({
      [&](RunningGame& game) {
        EXPECT_TRUE(shows(game, pseudoText("Load Game"))) << "System: the environment's language";
        game.settings.add(settings::Set{SettingId::language, 1});
      },
      [&](RunningGame& game) {
        EXPECT_EQ(currentLanguage(), "en");
        EXPECT_TRUE(shows(game, "Load Game")) << "the title reads English at once";
        EXPECT_FALSE(shows(game, pseudoText("Load Game")));
      },
  });
  EXPECT_EQ(readSettingsFile(home / "config/quillmont/settings.ini").settings.language, 1);
  ::unsetenv("QUILLMONT_LANGUAGE");
  setLanguage("en", "/nonexistent");
  fs::remove_all(home);
}

}  // namespace
}  // namespace qm

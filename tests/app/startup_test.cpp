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
#include "platform/ui/widget.h"
#include "platform/ui/widget_tester.h"
#include "state/global_bloc.h"
#include "storage/save_repo.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

void pushClick(ui::Point at) {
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
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);

  std::vector<Step> script = {
      click(ui::Finder::text("New Game")),
      {ui::Finder::type("TextField"),
       [](const ui::Widget& w) {
         pushClick(w.rect().center());
         pushText("Bob");
       }},
      click(ui::Finder::text("CONFIRM")),
      click(ui::Finder::text("OK")),
      click(ui::Finder::text("Tough")),
      click(ui::Finder::text("CONFIRM")),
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

}  // namespace
}  // namespace qm

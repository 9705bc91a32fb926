#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/widget_tester.h"
#include "state/global_bloc.h"
#include "state/settings_bloc.h"
#include "storage/save_repo.h"

namespace qm::screenshots {

// What a scene is set up in: a tester window at the size being shot, a save store in a fresh
// folder, the game's GlobalBloc and the player's settings (kept nowhere), all published to the
// screens as the game does.
struct SceneWorld {
  ui::WidgetTester& tester;
  SaveRepo& saves;
  GlobalBloc& bloc;
  SettingsBloc& settings;
  // A press the scene leaves held (a drag in progress), let go after the picture is taken.
  std::optional<ui::TestGesture> held{};

  // Sends an event as a screen would and lets it be handled.
  void send(GlobalEvent event) {
    bloc.add(std::move(event));
    tester.pump();
  }
};

// One picture per window size: `setup` shows a screen and pumps it to the moment worth showing.
struct Scene {
  std::string name;  // the file is <name>-<width>x<height>.png
  std::function<void(SceneWorld&)> setup;
  // The window sizes to shoot it at; none: 1280x720, 1920x1080, 1366x768 and 720x1280.
  std::vector<ui::Size> windows{};
};

// The scenes of each group of screens.
std::vector<Scene> coverScenes();
std::vector<Scene> storyScenes();
std::vector<Scene> shopScenes();
std::vector<Scene> towerScenes();
std::vector<Scene> fieldScenes();
// Every scene of every group, in that order.
std::vector<Scene> allScenes();

// Sets `scene` up at `window` in a world of its own (a tester fitted to the window's size, a store
// in a fresh temporary folder named after `use` and the scene, default controls with the keyboard
// in hand), hands the tester to `look`, then takes the world down. Returns what went wrong (no
// store, a finder that found nothing while setting up or looking), nullopt when all went well.
std::optional<std::string> playScene(const Scene& scene, ui::Size window, std::string_view use,
                                     const std::function<void(ui::WidgetTester&)>& look);

}  // namespace qm::screenshots

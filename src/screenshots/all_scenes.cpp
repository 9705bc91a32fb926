/*
 * Joins the scene groups into one list and plays a single scene against a store of its own in the
 * temporary directory. Playing builds the tester, the save store and the blocs, lets the scene set
 * itself up, hands the tester to the caller's look, then takes everything down again.
 */
#include <unistd.h>

#include <filesystem>

#include "platform/ui/input_map.h"
#include "screenshots/scene.h"

namespace qm::screenshots {

namespace {

namespace fs = std::filesystem;

// The scenes' settings are kept nowhere.
class NoSettingsFile final : public SettingsSaver {
 public:
  void saveSettings(const Settings&) override {}
};

}  // namespace

std::vector<Scene> allScenes() {
  std::vector<Scene> scenes = coverScenes();
  for (auto group : {storyScenes(), shopScenes(), towerScenes(), fieldScenes()}) {
    scenes.insert(scenes.end(), group.begin(), group.end());
  }
  return scenes;
}

std::optional<std::string> playScene(const Scene& scene, ui::Size window, std::string_view use,
                                     const std::function<void(ui::WidgetTester&)>& look) {
  // The process id keeps two runs at the same time apart; the removal below clears what an earlier
  // process with the same id may have left.
  const fs::path saveDir =
      fs::temp_directory_path() /
      ("quillmont-" + std::string(use) + "-" + std::to_string(::getpid()) + "-" + scene.name);
  fs::remove_all(saveDir);
  std::optional<std::string> error;
  {
    ui::WidgetTester tester(window, ui::TesterPixels::window);
    tester.setUiScale({.fitReference = true});
    SaveRepo saves(saveDir);
    if (!saves.initSync().ok()) return "cannot open a store in " + saveDir.string();
    GlobalBloc bloc(saves, tester.loop());
    NoSettingsFile noFile;
    SettingsBloc settings(Settings{}, noFile, tester.loop());
    tester.host().provide(saves);
    tester.host().provide(bloc);
    tester.host().provide(settings);
    SceneWorld world{tester, saves, bloc, settings};
    // Every scene starts from the default controls, with the keyboard in hand.
    ui::inputMap().resetToDefaults();
    ui::inputMap().setDevice(ui::InputDevice::keyboard);
    // The error is kept rather than returned, so the teardown below still runs. A TesterError
    // thrown by look is reported the same way.
    try {
      scene.setup(world);
      look(tester);
    } catch (const ui::TesterError& failure) {
      error = std::string("the scene could not be set up: ") + failure.what();
    }
    // The widgets go while the blocs and the store they were given still exist; the block then
    // ends before the folder is removed.
    world.held.reset();
    tester.setRoot(nullptr);
    saves.flush();
  }
  fs::remove_all(saveDir);
  return error;
}

}  // namespace qm::screenshots

// quillmont-screenshots OUTDIR [PREFIX]: writes a PNG of every screen (or of the scenes whose
// names start with PREFIX) at 1280x720, 1920x1080, 1366x768 and 720x1280, rendered headless
// through the widget tester as the window shows it (its pixels without an alpha channel, the
// layout fitted to the window's size), for the README and for looking at a change.
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "screenshots/scene.h"

namespace fs = std::filesystem;
using namespace qm;

namespace {

// The scenes' settings are kept nowhere.
class NoSettingsFile final : public SettingsSaver {
 public:
  void saveSettings(const Settings&) override {}
};

bool shoot(const screenshots::Scene& scene, ui::Size window, const fs::path& outDir) {
  const fs::path saveDir = fs::temp_directory_path() /
                           ("quillmont-shots-" + std::to_string(::getpid()) + "-" + scene.name);
  fs::remove_all(saveDir);
  bool ok = false;
  {
    ui::WidgetTester tester(window, ui::TesterPixels::window);
    tester.setUiScale({.fitReference = true});
    SaveRepo saves(saveDir);
    if (!saves.initSync().ok()) {
      std::fprintf(stderr, "screenshots: cannot open a store in %s\n", saveDir.c_str());
      return false;
    }
    GlobalBloc bloc(saves, tester.loop());
    NoSettingsFile noFile;
    SettingsBloc settings(Settings{}, noFile, tester.loop());
    tester.host().provide(saves);
    tester.host().provide(bloc);
    tester.host().provide(settings);
    screenshots::SceneWorld world{tester, saves, bloc, settings};
    // Every scene starts from the default controls, with the keyboard in hand.
    ui::inputMap().resetToDefaults();
    ui::inputMap().setDevice(ui::InputDevice::keyboard);
    scene.setup(world);
    const fs::path file = outDir / (scene.name + "-" + std::to_string(int(window.width)) + "x" +
                                    std::to_string(int(window.height)) + ".png");
    ok = tester.renderToPng(file);
    if (ok) std::printf("%s\n", file.c_str());
    world.held.reset();
    tester.setRoot(nullptr);
    saves.flush();
  }
  fs::remove_all(saveDir);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path outDir = argc > 1 ? argv[1] : "screenshots";
  const std::string prefix = argc > 2 ? argv[2] : "";
  fs::create_directories(outDir);
  std::vector<screenshots::Scene> scenes = screenshots::coverScenes();
  for (auto group : {screenshots::storyScenes(), screenshots::shopScenes(),
                     screenshots::towerScenes(), screenshots::fieldScenes()}) {
    scenes.insert(scenes.end(), group.begin(), group.end());
  }
  bool allOk = true;
  for (const auto& scene : scenes) {
    if (!scene.name.starts_with(prefix)) continue;
    std::vector<ui::Size> windows = scene.windows;
    if (windows.empty()) windows = {{1280, 720}, {1920, 1080}, {1366, 768}, {720, 1280}};
    for (ui::Size window : windows) {
      allOk = shoot(scene, window, outDir) && allOk;
    }
  }
  return allOk ? 0 : 1;
}

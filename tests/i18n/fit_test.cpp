// Every screen and dialog the screenshots program knows, laid out at 800x450, 1280x720,
// 1920x1080 and 720x1280 in the pseudo-language (every text about 40 % longer) and in each
// translation that has texts: no text is cut by its box, leaves the window (unless a view
// scrolls it into sight) or overlaps another.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/catalogue.h"
#include "platform/services/asset_paths.h"
#include "platform/ui/input_map.h"
#include "screenshots/scene.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// The scenes' settings are kept nowhere.
class NoSettingsFile final : public SettingsSaver {
 public:
  void saveSettings(const Settings&) override {}
};

void collect(const ui::Widget& root, std::set<const ui::Widget*>& into) {
  into.insert(&root);
  const_cast<ui::Widget&>(root).visitChildren([&into](ui::Widget& child) { collect(child, into); });
}

std::string rectText(const ui::Rect& r) {
  return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " +
         std::to_string(int(r.width)) + "x" + std::to_string(int(r.height));
}

// Whether `text` shows in `layer`: at one of a few points across its box it is what a press
// would reach, or only other texts lie over it (which is an overlap, not a cover). A dialog's
// scrim or panel over it covers it.
bool uncovered(const ui::Widget& layer, const ui::Widget* text) {
  const ui::Rect r = text->rect();
  bool onlyTexts = true;
  for (float share : {0.5f, 0.1f, 0.9f}) {
    std::vector<const ui::Widget*> path;
    layer.hitTest({r.x + r.width * share, r.y + r.height / 2}, path);
    if (path.empty()) return true;
    if (std::find(path.begin(), path.end(), text) != path.end()) return true;
    onlyTexts = onlyTexts && path.front()->textContent() != nullptr;
  }
  return onlyTexts;
}

// What does not fit on the tester's screen now, one line each.
std::vector<std::string> fitProblems(ui::WidgetTester& tester) {
  std::vector<std::string> problems;
  // Texts in a view that scrolls count only where the view shows them.
  std::map<const ui::Widget*, ui::Rect> scrolled;
  for (const char* type : {"ScrollView", "FocusInSight"}) {
    for (const ui::Widget* view : tester.findAll(ui::Finder::type(type))) {
      std::set<const ui::Widget*> inside;
      collect(*view, inside);
      for (const ui::Widget* w : inside) scrolled[w] = view->rect();
    }
  }
  const auto shown = [&scrolled](const ui::Widget* t) -> std::optional<ui::Rect> {
    const ui::Rect r = t->rect();
    auto it = scrolled.find(t);
    if (it == scrolled.end()) return r;
    const ui::Rect v = it->second;
    const float x = std::max(r.x, v.x), y = std::max(r.y, v.y);
    const float right = std::min(r.right(), v.right()), bottom = std::min(r.bottom(), v.bottom());
    if (right <= x || bottom <= y) return std::nullopt;
    return ui::Rect{x, y, right - x, bottom - y};
  };
  const ui::Size window = tester.host().windowSize();
  for (const ui::Widget* layer : tester.host().layers()) {
    std::set<const ui::Widget*> inLayer;
    collect(*layer, inLayer);
    std::vector<const ui::Widget*> texts;
    for (const ui::Widget* t : tester.findAll(ui::Finder::type("Text"))) {
      // An empty text (a blank line kept for its height) shows nothing to cut.
      if (inLayer.contains(t) && !t->textContent()->empty() && *t->textContent() != " ")
        texts.push_back(t);
    }
    std::vector<const ui::Widget*> visible;
    for (const ui::Widget* t : texts) {
      const std::string what = "\"" + *t->textContent() + "\"";
      const ui::Rect r = t->rect();
      if (t->overflows()) problems.push_back(what + " is cut by its box (" + rectText(r) + ")");
      if (uncovered(*layer, t)) visible.push_back(t);
      if (scrolled.contains(t)) continue;
      if (!(r.x >= -0.5f && r.y >= -0.5f && r.right() <= window.width + 0.5f &&
            r.bottom() <= window.height + 0.5f))
        problems.push_back(what + " leaves the window (" + rectText(r) + ")");
    }
    // Texts of one layer that both show; a dialog over the screen is meant to cover its texts.
    for (std::size_t i = 0; i < visible.size(); ++i) {
      for (std::size_t j = i + 1; j < visible.size(); ++j) {
        const std::optional<ui::Rect> sa = shown(visible[i]), sb = shown(visible[j]);
        if (!sa || !sb) continue;
        const ui::Rect a = *sa, b = *sb;
        const bool apart = a.right() <= b.x + 0.5f || b.right() <= a.x + 0.5f ||
                           a.bottom() <= b.y + 0.5f || b.bottom() <= a.y + 0.5f;
        if (!apart)
          problems.push_back("\"" + *visible[i]->textContent() + "\" overlaps \"" +
                             *visible[j]->textContent() + "\"");
      }
    }
  }
  return problems;
}

// Lays out `scene` at `window` as the screenshots program does and returns what does not fit.
std::vector<std::string> layOut(const screenshots::Scene& scene, ui::Size window) {
  const fs::path saveDir = fs::temp_directory_path() /
                           ("quillmont-fit-" + std::to_string(::getpid()) + "-" + scene.name);
  fs::remove_all(saveDir);
  std::vector<std::string> problems;
  {
    ui::WidgetTester tester(window, ui::TesterPixels::window);
    tester.setUiScale({.fitReference = true});
    SaveRepo saves(saveDir);
    if (!saves.initSync().ok()) return {"cannot open a store in " + saveDir.string()};
    GlobalBloc bloc(saves, tester.loop());
    NoSettingsFile noFile;
    SettingsBloc settings(Settings{}, noFile, tester.loop());
    tester.host().provide(saves);
    tester.host().provide(bloc);
    tester.host().provide(settings);
    screenshots::SceneWorld world{tester, saves, bloc, settings};
    ui::inputMap().resetToDefaults();
    ui::inputMap().setDevice(ui::InputDevice::keyboard);
    try {
      scene.setup(world);
      problems = fitProblems(tester);
    } catch (const ui::TesterError& error) {
      problems.push_back(std::string("the scene could not be set up: ") + error.what());
    }
    world.held.reset();
    tester.setRoot(nullptr);
    saves.flush();
  }
  fs::remove_all(saveDir);
  return problems;
}

std::vector<screenshots::Scene> allScenes() {
  std::vector<screenshots::Scene> scenes = screenshots::coverScenes();
  for (auto group : {screenshots::storyScenes(), screenshots::shopScenes(),
                     screenshots::towerScenes(), screenshots::fieldScenes()}) {
    scenes.insert(scenes.end(), group.begin(), group.end());
  }
  return scenes;
}

// The pseudo-language, and each translation built beside the tests that has texts.
std::vector<std::string> languages() {
  std::vector<std::string> out = {"pseudo"};
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(localeDirectory(), error)) {
    std::string why;
    const auto mo = MoCatalogue::read(entry.path() / "LC_MESSAGES" / "quillmont.mo", &why);
    // The header alone is not a translation yet.
    if (mo && mo->size() > 1) out.push_back(entry.path().filename().string());
  }
  std::sort(out.begin() + 1, out.end());
  return out;
}

struct FitCase {
  std::string language;
  ui::Size window;
};

class FitTest : public ::testing::TestWithParam<FitCase> {
 protected:
  void TearDown() override { setLanguage("en", localeDirectory()); }
};

TEST_P(FitTest, EveryTextOfEveryScreenFits) {
  const FitCase& c = GetParam();
  setLanguage(c.language, localeDirectory());
  for (const screenshots::Scene& scene : allScenes()) {
    for (const std::string& problem : layOut(scene, c.window)) {
      ADD_FAILURE() << scene.name << " at " << int(c.window.width) << "x" << int(c.window.height)
                    << " in " << c.language << ": " << problem;
    }
  }
}

std::vector<FitCase> fitCases() {
  std::vector<FitCase> cases;
  for (const std::string& language : languages()) {
    for (ui::Size window :
         {ui::Size{800, 450}, ui::Size{1280, 720}, ui::Size{1920, 1080}, ui::Size{720, 1280}}) {
      cases.push_back({language, window});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Languages, FitTest, ::testing::ValuesIn(fitCases()),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                           return info.param.language + "_" +
                                  std::to_string(int(info.param.window.width)) + "x" +
                                  std::to_string(int(info.param.window.height));
                         });

}  // namespace
}  // namespace qm

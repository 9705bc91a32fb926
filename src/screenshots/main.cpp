// quillmont-screenshots OUTDIR [PREFIX] [--language=LANG] [--sizes=WxH,...]: writes a PNG of
// every screen (or of the scenes whose names start with PREFIX) at 1280x720, 1920x1080, 1366x768
// and 720x1280 (or the sizes given), rendered headless through the widget tester as the window
// shows it (its pixels without an alpha channel, the layout fitted to the window's size), for the
// README and for looking at a change. The texts are English unless --language (or the
// QUILLMONT_LANGUAGE variable) names another: "de", "fr", "es" or "pseudo".
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/catalogue.h"
#include "platform/services/asset_paths.h"
#include "screenshots/scene.h"

namespace fs = std::filesystem;
using namespace qm;

namespace {

bool shoot(const screenshots::Scene& scene, ui::Size window, const fs::path& outDir) {
  const fs::path file = outDir / (scene.name + "-" + std::to_string(int(window.width)) + "x" +
                                  std::to_string(int(window.height)) + ".png");
  bool ok = false;
  const auto error = screenshots::playScene(
      scene, window, "shots", [&](ui::WidgetTester& tester) { ok = tester.renderToPng(file); });
  if (error) {
    std::fprintf(stderr, "screenshots: %s: %s\n", scene.name.c_str(), error->c_str());
    return false;
  }
  if (ok) std::printf("%s\n", file.c_str());
  return ok;
}

}  // namespace

// "800x450,1280x720" as window sizes; nothing for text that is not one.
std::vector<ui::Size> parseSizes(std::string_view text) {
  std::vector<ui::Size> sizes;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string one(text.substr(0, comma));
    int width = 0, height = 0;
    if (std::sscanf(one.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
      return {};
    sizes.push_back({float(width), float(height)});
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return sizes;
}

int main(int argc, char** argv) {
  std::vector<std::string> places;
  std::string language;
  if (const char* chosen = std::getenv("QUILLMONT_LANGUAGE")) language = chosen;
  std::vector<ui::Size> sizes;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--language=")) {
      language = std::string(arg.substr(11));
    } else if (arg.starts_with("--sizes=")) {
      sizes = parseSizes(arg.substr(8));
      if (sizes.empty()) {
        std::fprintf(stderr, "screenshots: --sizes wants WIDTHxHEIGHT,...\n");
        return 2;
      }
    } else {
      places.emplace_back(arg);
    }
  }
  const fs::path outDir = places.size() > 0 ? places[0] : "screenshots";
  const std::string prefix = places.size() > 1 ? places[1] : "";
  if (!language.empty()) setLanguage(language, localeDirectory());
  fs::create_directories(outDir);
  const std::vector<screenshots::Scene> scenes = screenshots::allScenes();
  bool allOk = true;
  for (const auto& scene : scenes) {
    if (!scene.name.starts_with(prefix)) continue;
    std::vector<ui::Size> windows = scene.windows;
    if (!sizes.empty()) windows = sizes;
    if (windows.empty()) windows = {{1280, 720}, {1920, 1080}, {1366, 768}, {720, 1280}};
    for (ui::Size window : windows) {
      allOk = shoot(scene, window, outDir) && allOk;
    }
  }
  return allOk ? 0 : 1;
}

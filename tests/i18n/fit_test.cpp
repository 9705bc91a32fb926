// Every screen and dialog the screenshots program knows, laid out at 800x450, 1280x720,
// 1920x1080 and 720x1280 in the pseudo-language (every text about 40 % longer) and in each
// translation that has texts: no text is cut by its box, leaves the window (unless a view
// scrolls it into sight) or overlaps another. In the pseudo-language, every text on them comes
// from the catalogue.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/catalogue.h"
#include "platform/services/asset_paths.h"
#include "screenshots/scene.h"
#include "support/text_fit.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Lays out `scene` at `window` as the screenshots program does and returns what does not fit.
std::vector<std::string> layOut(const screenshots::Scene& scene, ui::Size window) {
  std::vector<std::string> problems;
  const auto error = screenshots::playScene(scene, window, "fit", [&](ui::WidgetTester& tester) {
    problems = text_fit::textFitProblems(tester);
  });
  if (error) problems.push_back(*error);
  return problems;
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

// gtest names a case by its language and window.
void PrintTo(const FitCase& c, std::ostream* out) {
  *out << c.language << " at " << int(c.window.width) << "x" << int(c.window.height);
}

class FitTest : public ::testing::TestWithParam<FitCase> {
 protected:
  void TearDown() override { setLanguage("en", localeDirectory()); }
};

TEST_P(FitTest, EveryTextOfEveryScreenFits) {
  const FitCase& c = GetParam();
  setLanguage(c.language, localeDirectory());
  for (const screenshots::Scene& scene : screenshots::allScenes()) {
    for (const std::string& problem : layOut(scene, c.window)) {
      ADD_FAILURE() << scene.name << " at " << int(c.window.width) << "x" << int(c.window.height)
                    << " in " << c.language << ": " << problem;
    }
  }
}

// In the pseudo-language every text the catalogue gives is bracketed. A text with a word in it
// and no bracket was written into the screen as it is: no translation can reach it. Names are
// data, not texts: the game's own, the family's and the players' in the scenes' saves.
TEST(PseudoLanguage, EveryTextOfEveryScreenComesFromTheCatalogue) {
  struct Restore {
    ~Restore() { setLanguage("en", localeDirectory()); }
  } restore;
  setLanguage("pseudo", localeDirectory());
  const std::set<std::string> names = {"Quillmont", "Maria", "Job", "Tess"};
  const std::regex word("[A-Za-z]{3,}");
  for (const screenshots::Scene& scene : screenshots::allScenes()) {
    const auto error =
        screenshots::playScene(scene, {1280, 720}, "literal", [&](ui::WidgetTester& tester) {
          for (const ui::Widget* t : tester.findAll(ui::Finder::type("Text"))) {
            const std::string& text = *t->textContent();
            if (text.find('[') == std::string::npos && !names.contains(text) &&
                std::regex_search(text, word))
              ADD_FAILURE() << scene.name << ": \"" << text << "\" is not from the catalogue";
          }
        });
    EXPECT_FALSE(error) << scene.name << ": " << error.value_or("");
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

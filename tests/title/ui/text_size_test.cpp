// The largest text size (150 %) on the title pages and the story at the smallest and a large
// window: every text fits its box, stays in the window (or in a view that scrolls it into it),
// and no two texts overlap.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/catalogue.h"
#include "platform/ui/theme.h"
#include "story/ui/day_page.h"
#include "story/ui/introduction_page.h"
#include "support/menu_fixture.h"
#include "support/text_fit.h"
#include "title/ui/cover_page.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

struct WindowCase {
  float width;
  float height;
};

class TextSizeTest : public MenuTest, public ::testing::WithParamInterface<WindowCase> {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    tester_.setWindowSize(GetParam().width, GetParam().height);
    tester_.setUiScale({.fitReference = true});
    ui::Theme theme = ui::darkBrownTheme();
    theme.textScale = 1.5f;
    tester_.host().setTheme(theme);
  }
  // Taps the button keyed `key`.
  void tap(const std::string& key) {
    tester_.tap(tester_.findByKey(key));
    tester_.pump(600ms);
  }
  // Taps what `finder` finds: the slot pages' Back, which has no key.
  void tap(const ui::Finder& finder) {
    tester_.tap(finder);
    tester_.pump(600ms);
  }

  // Checks the texts on screen now, naming `screen` in failures.
  void checkTexts(const std::string& screen) {
    ASSERT_TRUE(tester_.exists(ui::Finder::type("Text"))) << screen << " shows no text";
    for (const std::string& problem : text_fit::textFitProblems(tester_))
      ADD_FAILURE() << screen << ": " << problem;
  }
};

TEST_P(TextSizeTest, TitlePagesKeepEveryTextWholeAndInTheWindow) {
  GameContent last("Ann");
  last.day = 4;
  last.savePosition = 0;
  saves_->saveGame(0, last);
  settings_->add(settings::Set{SettingId::lastSlot, 0});
  CoverPage& page = tester_.pumpWidget(std::make_unique<CoverPage>());
  tester_.pump(600ms);
  ASSERT_TRUE(tester_.exists(tester_.findByKey("cover-continue")));
  checkTexts("title");
  tap("cover-options");
  checkTexts("options");
  tap("options-back");
  tap("cover-load-game");
  checkTexts("load");
  tap(tester_.find(tr("Back")));
  tap("cover-new-game");
  checkTexts("name");
  tester_.tap(tester_.findByKey("name-grid-toggle"));
  tester_.pump(600ms);
  checkTexts("name on the letter grid");
  tester_.tap(tester_.findByKey("name-grid-toggle"));
  tester_.pump(600ms);
  tester_.sendText("Bartholomew");
  tap("name-confirm");
  checkTexts("name question");
  tap("name-ok");
  ASSERT_EQ(page.stage(), CoverStage::difficulty);
  checkTexts("difficulty");
  tap("difficulty-confirm");
  checkTexts("save");
}

TEST_P(TextSizeTest, TheStoryKeepsEveryTextWholeAndInTheWindow) {
  GameContent game("Ann");
  game.savePosition = 0;
  game.stage = GameStage::introduction;
  send(global::LoadGame{game});
  tester_.pumpWidget(std::make_unique<IntroductionPage>());
  for (int line = 0; line < IntroductionPage::kLineCount; ++line) {
    checkTexts("introduction line " + std::to_string(line));
    if (line + 1 < IntroductionPage::kLineCount) {
      tester_.tap(ui::Point{200, 100});
      tester_.pump();
    }
  }
  tester_.setRoot(nullptr);
  tester_.pumpWidget(std::make_unique<DayPage>());
  tester_.pump(1500ms);
  checkTexts("day card");
}

INSTANTIATE_TEST_SUITE_P(Windows, TextSizeTest,
                         ::testing::Values(WindowCase{800, 450}, WindowCase{1920, 1080},
                                           WindowCase{720, 1280}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                           return std::to_string(int(info.param.width)) + "x" +
                                  std::to_string(int(info.param.height));
                         });

}  // namespace
}  // namespace qm

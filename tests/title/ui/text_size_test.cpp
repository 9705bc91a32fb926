// The largest text size (150 %) on the title pages and the story at the smallest and a large
// window: every text fits its box, stays in the window (or in a view that scrolls it into it),
// and no two texts overlap.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/theme.h"
#include "story/ui/day_page.h"
#include "story/ui/introduction_page.h"
#include "support/menu_fixture.h"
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
  void tap(const std::string& text) {
    tester_.tap(tester_.find(text));
    tester_.pump(600ms);
  }

  // Every widget below `root`, root included.
  static void collect(const ui::Widget& root, std::set<const ui::Widget*>& into) {
    into.insert(&root);
    const_cast<ui::Widget&>(root).visitChildren(
        [&into](ui::Widget& child) { collect(child, into); });
  }

  // Checks the texts on screen now, naming `screen` in failures.
  void checkTexts(const std::string& screen) {
    SCOPED_TRACE(screen);
    // Texts in a view that scrolls count only where the view shows them.
    std::map<const ui::Widget*, ui::Rect> scrolled;
    for (const ui::Widget* view : tester_.findAll(ui::Finder::type("ScrollView"))) {
      std::set<const ui::Widget*> inside;
      collect(*view, inside);
      for (const ui::Widget* w : inside) scrolled[w] = view->rect();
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
    const ui::Size window = tester_.host().windowSize();
    const std::vector<const ui::Widget*> texts = tester_.findAll(ui::Finder::type("Text"));
    ASSERT_FALSE(texts.empty());
    for (const ui::Widget* t : texts) {
      const std::string what = "\"" + *t->textContent() + "\"";
      const ui::Rect r = t->rect();
      EXPECT_FALSE(t->overflows()) << what << " is cut off by its box";
      if (scrolled.contains(t)) continue;  // scrolled into the window when wanted
      EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.right() <= window.width + 0.5f &&
                  r.bottom() <= window.height + 0.5f)
          << what << " leaves the window: " << r.x << "," << r.y << " " << r.width << "x"
          << r.height;
    }
    // A question's texts lie over the dimmed page below it: texts are compared only with those
    // of their own layer (the layers are found in paint order, a scrim starting a new one).
    std::map<const ui::Widget*, int> layerOf;
    int layer = 0;
    for (const ui::Widget* w : tester_.findAll({[](const ui::Widget& w) {
           return w.typeName() == "Text" || w.typeName() == "Scrim";
         }})) {
      if (w->typeName() == "Scrim") ++layer;
      layerOf[w] = layer;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        if (layerOf[texts[i]] != layerOf[texts[j]]) continue;
        const std::optional<ui::Rect> sa = shown(texts[i]), sb = shown(texts[j]);
        if (!sa || !sb) continue;
        const ui::Rect a = *sa, b = *sb;
        const bool apart = a.right() <= b.x + 0.5f || b.right() <= a.x + 0.5f ||
                           a.bottom() <= b.y + 0.5f || b.bottom() <= a.y + 0.5f;
        EXPECT_TRUE(apart) << "\"" << *texts[i]->textContent() << "\" overlaps \""
                           << *texts[j]->textContent() << "\"";
      }
    }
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
  ASSERT_TRUE(tester_.exists("Continue"));
  checkTexts("title");
  tap("Options");
  checkTexts("options");
  tap("Back");
  tap("Load Game");
  checkTexts("load");
  tap("Back");
  tap("New Game");
  checkTexts("name");
  tester_.tap(tester_.findByKey("name-grid-toggle"));
  tester_.pump(600ms);
  checkTexts("name on the letter grid");
  tester_.tap(tester_.findByKey("name-grid-toggle"));
  tester_.pump(600ms);
  tester_.sendText("Bartholomew");
  tap("CONFIRM");
  checkTexts("name question");
  tap("OK");
  ASSERT_EQ(page.stage(), CoverStage::difficulty);
  checkTexts("difficulty");
  tap("CONFIRM");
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

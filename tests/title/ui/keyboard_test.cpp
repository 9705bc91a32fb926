// The title pages and the story from the keyboard alone.

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/core/catalogue.h"
#include "story/ui/introduction_page.h"
#include "support/menu_fixture.h"
#include "title/save_summary.h"
#include "title/ui/cover_difficulty_page.h"
#include "title/ui/cover_name_page.h"
#include "title/ui/cover_page.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

class KeyboardTest : public MenuTest {
 protected:
  void key(SDL_Keycode k, Uint16 mods = KMOD_NONE) {
    tester_.sendKey(k, mods);
    tester_.pump(600ms);
  }
  // Tabs round the page once and returns the labels met, sorted, checking that every button of
  // the page is among them.
  std::vector<std::string> tabRound(const char* pageName) {
    // Widgets are rebuilt as the focus moves: they are known by their place in the tree.
    std::set<std::uint64_t> met;
    std::vector<std::string> labels;
    for (int guard = 0; guard < 20; ++guard) {
      tester_.sendKey(SDLK_TAB);
      const ui::Widget* w = tester_.focused();
      if (!w || !met.insert(w->pathId()).second) break;
      labels.push_back(tester_.focusedLabel());
    }
    for (const ui::Widget* b : tester_.findAll(ui::Finder::type("Button"))) {
      EXPECT_TRUE(met.contains(b->pathId())) << pageName << ": a button the focus never reached";
    }
    std::ranges::sort(labels);
    return labels;
  }
};

TEST_F(KeyboardTest, TabReachesEveryButtonOfEveryTitlePage) {
  CoverPage& page = tester_.pumpWidget(std::make_unique<CoverPage>());
  tester_.pump(600ms);
  EXPECT_EQ(tabRound("title"),
            (std::vector<std::string>{"Load Game", "New Game", "Options", "Quit"}));
  EXPECT_EQ(tester_.focusedLabel(), tr("Load Game")) << "the round ends on the first button it met";
  key(SDLK_RETURN);
  ASSERT_EQ(page.stage(), CoverStage::load);
  EXPECT_EQ(tabRound("load"),
            (std::vector<std::string>{"Back", "This is empty", "This is empty", "This is empty"}));
  key(SDLK_ESCAPE);
  ASSERT_EQ(page.stage(), CoverStage::game);
  key(SDLK_DOWN);
  key(SDLK_DOWN);
  key(SDLK_RETURN);
  ASSERT_EQ(page.stage(), CoverStage::options);
  // The sliders (two volumes, the text size and the assist's two) have no label of their own:
  // they are the empty names.
  EXPECT_EQ(tabRound("options"),
            (std::vector<std::string>{"", "", "", "", "", "Back", "Controls", "Off", "System"}));
  key(SDLK_ESCAPE);
  ASSERT_EQ(page.stage(), CoverStage::game);
  key(SDLK_UP);
  key(SDLK_RETURN);
  ASSERT_EQ(page.stage(), CoverStage::name);
  tester_.sendText("Job");
  key(SDLK_TAB);
  EXPECT_EQ(tester_.focusedLabel(), tr("CONFIRM")) << "Tab leaves the field the page focused";
  EXPECT_EQ(tabRound("name"), (std::vector<std::string>{"BACK", "CONFIRM", "Job", "LETTERS"}));
}

TEST_F(KeyboardTest, AWholeNewGameStartsWithTheKeyboardAlone) {
  CoverPage& page = tester_.pumpWidget(std::make_unique<CoverPage>());
  tester_.pump(600ms);
  EXPECT_EQ(tester_.focusedLabel(), tr("New Game"))
      << "the title shows the keyboard's place at once";
  key(SDLK_RETURN);
  ASSERT_EQ(page.stage(), CoverStage::name);
  tester_.sendText("Job");  // the name field has the keyboard as the page opens
  key(SDLK_RETURN);
  ASSERT_TRUE(tester_.exists(fmt(tr(CoverNamePage::kNameQuestion), {{"name", "Job"}})));
  EXPECT_EQ(tester_.focusedLabel(), tr("OK"));
  key(SDLK_RETURN);
  ASSERT_EQ(page.stage(), CoverStage::difficulty);
  EXPECT_EQ(tester_.focusedLabel(), difficultyLabel(Difficulty::simple));
  // The three choices stand side by side, each over its column of figures.
  key(SDLK_RIGHT);
  key(SDLK_RIGHT);
  key(SDLK_SPACE);
  EXPECT_TRUE(tester_.exists(difficultyDescription(Difficulty::tough)));
  key(SDLK_DOWN);
  EXPECT_EQ(tester_.focusedLabel(), tr("CONFIRM"));
  key(SDLK_RETURN);
  ASSERT_EQ(page.stage(), CoverStage::save);
  key(SDLK_DOWN);
  key(SDLK_RETURN);
  EXPECT_EQ(state().stage, GameStage::introduction);
  GameContent expected("Job");
  expected.difficulty = Difficulty::tough;
  expected.savePosition = 1;
  EXPECT_EQ(saves_->getGame(1), expected);
}

TEST_F(KeyboardTest, ANameTypedAfterAClickIsConfirmedWithTwoReturns) {
  // The mouse opens the name page; from there the player types: the question his Return opens
  // takes the next Return on its OK, as it does for a player who never touched the mouse.
  CoverPage& page = tester_.pumpWidget(std::make_unique<CoverPage>());
  tester_.pump(600ms);
  tester_.tap(tester_.findByKey("cover-new-game"));
  tester_.pump(600ms);
  ASSERT_EQ(page.stage(), CoverStage::name);
  tester_.sendText("Bob");
  key(SDLK_RETURN);
  ASSERT_TRUE(tester_.exists(fmt(tr(CoverNamePage::kNameQuestion), {{"name", "Bob"}})));
  key(SDLK_RETURN);
  tester_.pump(600ms);
  EXPECT_EQ(page.stage(), CoverStage::difficulty);
}

TEST_F(KeyboardTest, ReturnSpaceAndTheRightArrowTurnTheStoryAsATapDoes) {
  GameContent game("Job");
  game.savePosition = 0;
  game.stage = GameStage::introduction;
  send(global::LoadGame{game});
  IntroductionPage& page = tester_.pumpWidget(std::make_unique<IntroductionPage>());
  const int first = page.line();
  for (SDL_Keycode k : {SDLK_RETURN, SDLK_SPACE, SDLK_RIGHT, SDLK_LEFT, SDLK_a}) {
    tester_.sendKey(k);
    tester_.pump();
  }
  EXPECT_EQ(page.line(), first + 3) << "Left and letters turn no page";
  // A held key turns one page, not one per repeat.
  tester_.pressKey(SDLK_RETURN);
  tester_.pressKey(SDLK_RETURN);
  tester_.releaseKey(SDLK_RETURN);
  EXPECT_EQ(page.line(), first + 4);
}

}  // namespace
}  // namespace qm

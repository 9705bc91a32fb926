/*
 * Takes the tower screen's tutorial through its opening delay, its pages and its ways of closing,
 * then checks the menu that Escape opens and the sentence naming the controls for placing a block.
 * Time moves only by pumping, so the tests can stop just before, at or after the moment the
 * tutorial is due. Whether it was read is kept in the game's state, which outlives the page, so a
 * second page can be pumped to stand for the next visit.
 */
#include <SDL2/SDL_keycode.h>

#include <chrono>
#include <string>

#include "platform/core/catalogue.h"
#include "title/ui/control_prompts.h"
#include "tower/ui/tower_tutorial_dialog.h"
#include "tower/ui/victory_dialog.h"
#include "tower_page_fixture.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

// What page `page` of the tutorial says, in the language in force. The third page names the
// controls of the device in hand (the keyboard and mouse here).
std::string pageText(int page) {
  // The default answers for the last page, index 3. If the dialog gained a page, two indexes would
  // share this text and the check that only the shown page's text exists would fail.
  switch (page) {
    case 0:
      return tr("It is time to build the tower with the blocks you collected.");
    case 1:
      return tr(
          "The zone for the tower is indicated by the green rectangle. You have to fill the "
          "tower up to at least 6 layers.");
    case 2:
      return fmt(tr(TowerTutorialDialog::kPlacing), {{"place", placeBlockPrompt()}});
    default:
      return tr("Press the rotate button to rotate the block.");
  }
}

TEST_F(TowerPageTest, TheTutorialOpensAfter200MsAndOKOnItsLastPageMarksItRead) {
  load(heights({0, 0, 0, 0, 0}), {{0, 1}}, /*tutorialRead=*/false);
  // The page is pumped here by hand so that the 199 ms and 1 ms below count from its opening.
  BuildTowerPage& page = tester_.pumpWidget(std::make_unique<BuildTowerPage>());
  tester_.pump(199ms);
  EXPECT_FALSE(tester_.exists(pageText(0)));
  tester_.pump(1ms);
  for (int shown = 0; shown < TowerTutorialDialog::kPages; ++shown) {
    SCOPED_TRACE("page " + std::to_string(shown));
    for (int other = 0; other < TowerTutorialDialog::kPages; ++other) {
      EXPECT_EQ(tester_.exists(pageText(other)), other == shown) << "text of page " << other;
    }
    const bool last = shown == TowerTutorialDialog::kPages - 1;
    EXPECT_EQ(tester_.exists(tester_.findByKey("tower-tutorial-next")), !last);
    EXPECT_EQ(tester_.exists(tester_.findByKey("tower-tutorial-done")), last);
    // The last page is left open for the steps after the loop.
    if (!last) tap(tester_.findByKey("tower-tutorial-next"));
  }
  // The rotate button in the last page is only a picture of the real one.
  tap(ui::Finder::key("tutorial-rotate-button"));
  EXPECT_EQ(page.towerBloc().state().rotation, 0);
  EXPECT_TRUE(tester_.exists(pageText(3)));

  tap(tester_.findByKey("tower-tutorial-done"));
  EXPECT_FALSE(tester_.exists(pageText(3)));
  EXPECT_TRUE(game().hintShown.at(GameStage::tower));
  EXPECT_TRUE(saver_.saves.empty()) << "the mark reaches the slot with the next save";
}

TEST_F(TowerPageTest, ATapOutsideClosesTheTutorialUnreadAndAReadOneStaysShut) {
  open(heights({0, 0, 0, 0, 0}), {{0, 1}}, /*tutorialRead=*/false);
  // Moving on to the second page first lets the reopening below show that the page reached is not
  // remembered.
  tap(tester_.findByKey("tower-tutorial-next"));
  ASSERT_TRUE(tester_.exists(pageText(1)));
  tap(ui::Point{5, 5});
  EXPECT_FALSE(tester_.exists(pageText(1)));
  EXPECT_FALSE(game().hintShown.at(GameStage::tower));

  tester_.setRoot(nullptr);
  tester_.pumpWidget(std::make_unique<BuildTowerPage>());
  tester_.pump(BuildTowerPage::kTutorialDelay);
  EXPECT_TRUE(tester_.exists(pageText(0))) << "the next visit starts it again at its first page";

  tester_.setRoot(nullptr);
  open(heights({0, 0, 0, 0, 0}), {{0, 1}}, /*tutorialRead=*/true);
  tester_.pump(5s);
  EXPECT_EQ(tester_.host().openDialogCount(), 0u);
}

TEST_F(TowerPageTest, TheTutorialCheckEndsWithTheScreen) {
  load(heights({0, 0, 0, 0, 0}), {{0, 1}}, /*tutorialRead=*/false);
  tester_.pumpWidget(std::make_unique<BuildTowerPage>());
  // Half of the 200 ms delay: the check is still pending when the screen goes, and the second
  // pumped afterwards runs past the moment it was due.
  tester_.pump(100ms);
  tester_.setRoot(nullptr);
  tester_.pump(1s);
  EXPECT_EQ(tester_.host().openDialogCount(), 0u);
}

TEST_F(TowerPageTest, EscapeWithNoBlockInHandOpensTheGameMenu) {
  // No block has been taken up, since with one in hand Escape puts it back.
  open(heights({0, 0, 0, 0, 0}), {{0, 1}});
  tester_.sendKey(SDLK_ESCAPE);
  tester_.pump();
  ASSERT_TRUE(tester_.exists(tester_.findByKey("game-menu")));
  EXPECT_FALSE(tester_.exists(tester_.findByKey("menu-Leave to title")))
      << "leaving is the exit button's, which ends the day";
  tap(tester_.findByKey("menu-Resume"));
  EXPECT_FALSE(tester_.exists(tester_.findByKey("game-menu")));
  EXPECT_EQ(state().stage, GameStage::tower);
}

// The keypad's Enter is the same key to a player: a sentence names Enter once.
TEST(ControlPrompts, ASentenceNamesEachKeyOnceAndJoinsThemWithOr) {
  // Enter and Space appear twice because the same keys take a block up and place it; each is named
  // once within its own list.
  EXPECT_EQ(placeBlockPrompt(),
            "Drag a block onto the tower, or take one up with Enter or Space, move it with "
            "Left/Right or A/D and place it with Enter or Space.");
}

}  // namespace
}  // namespace qm

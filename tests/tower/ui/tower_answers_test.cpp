// What the tower screen tells the player: the rows done out of six, why a drop is refused, and
// what its exit question means.
#include <SDL2/SDL_keycode.h>

#include "platform/core/catalogue.h"
#include "tower/ui/block_panel.h"
#include "tower/ui/build_tower_page.h"
#include "tower/ui/tower_buttons.h"
#include "tower_page_fixture.h"

namespace qm {
namespace {

// Why a drop is refused.
std::string hanging() {
  return tr(BuildTowerPage::kHangingRefusal);
}
// The badge's count of rows done.
std::string rowsDoneText(int done) {
  return fmt(tr(kRowsDone), {{"done", std::to_string(done)}, {"goal", "6"}});
}

// Walks the keyboard's focus with Tab to block option `index`.
void tabToOption(ui::WidgetTester& tester, int index) {
  const std::string key = "block-option-" + std::to_string(index);
  for (int tab = 0; tab < 12; ++tab) {
    if (tester.focused() && tester.focused()->key == key) return;
    tester.sendKey(SDLK_TAB);
  }
  FAIL() << "Tab never reached " << key;
}

TEST_F(TowerPageTest, TheRowsDoneAreTheLowestColumnsOutOfSix) {
  struct Case {
    IntMap tower;
    int done;
  };
  for (const Case& c : {Case{heights({0, 0, 0, 0, 0}), 0}, Case{heights({2, 3, 2, 4, 5}), 2},
                        Case{heights({5, 6, 6, 6, 6}), 5}, Case{heights({6, 8, 7, 6, 9}), 6}}) {
    EXPECT_EQ(rowsDone(c.tower), c.done) << toString(c.tower);
    open(c.tower, {{2, 1}});
    EXPECT_TRUE(tester_.exists(rowsDoneText(c.done)));
    tester_.setRoot(nullptr);
  }
}

TEST_F(TowerPageTest, TheRowsCountRisesWithTheDropThatFillsARow) {
  open(heights({1, 1, 0, 0, 0}), {{2, 2}});
  EXPECT_TRUE(tester_.exists(rowsDoneText(0)));
  dropAt(2, 2);  // three in a row over columns 2 to 4
  tester_.pump();
  EXPECT_TRUE(tester_.exists(rowsDoneText(1)));
}

TEST_F(TowerPageTest, ARefusedDropSaysWhyAndAPlacedOneSaysNothing) {
  // Block 3 dropped on column 0 of this tower hangs a cell over columns 1 and 2 (see the drop
  // cases): refused.
  open(heights({2, 0, 0, 0, 0}), {{3, 1}, {2, 1}});
  dropAt(3, 0);
  tester_.pump();
  EXPECT_TRUE(tester_.exists(hanging()));
  tester_.setRoot(nullptr);

  open(heights({0, 0, 0, 0, 0}), {{2, 1}});
  dropAt(2, 0);
  tester_.pump();
  EXPECT_FALSE(tester_.exists(hanging()));
}

TEST_F(TowerPageTest, ReturnOnAHangingBlockInHandSaysWhyItStaysInHand) {
  open(heights({0, 0, 0, 0, 0}), {{2, 2}});
  tabToOption(tester_, 2);
  const auto key = [&](SDL_Keycode k) {
    tester_.sendKey(k);
    tester_.pump();
  };
  key(SDLK_RETURN);
  key(SDLK_RETURN);  // placed over columns 2 to 4
  EXPECT_FALSE(tester_.exists(hanging()));
  key(SDLK_RETURN);
  key(SDLK_LEFT);  // over columns 1 to 3: hangs over 1
  key(SDLK_RETURN);
  EXPECT_TRUE(tester_.exists(hanging()));
}

TEST_F(TowerPageTest, TheExitQuestionAsksWhetherTheDayIsDone) {
  open(heights({0, 0, 0, 0, 0}), {{2, 1}});
  tap(tester_.findByKey("exit-button"));
  EXPECT_TRUE(tester_.exists(tr("Done building for today?")));
}

TEST(ScrollThumbTest, TheThumbShowsTheShareInViewAndWhereTheViewIs) {
  struct Case {
    float view, content, offset;
    float from, length;
  };
  for (const Case& c : {Case{100, 100, 0, 0, 0},        // all in view: no bar
                        Case{100, 80, 0, 0, 0},         // less than the view
                        Case{100, 200, 0, 0, 50},       // half in view, at the start
                        Case{100, 200, 100, 50, 50},    // at the end
                        Case{100, 200, 50, 25, 50},     // halfway
                        Case{100, 200, 300, 50, 50},    // past the end: held at it
                        Case{100, 10000, 0, 0, 16}}) {  // a long list keeps a thumb to hold
    SCOPED_TRACE(testing::Message() << c.view << " of " << c.content << " at " << c.offset);
    const ScrollThumb thumb = scrollThumb(c.view, c.view, c.content, c.offset);
    EXPECT_FLOAT_EQ(thumb.from, c.from);
    EXPECT_FLOAT_EQ(thumb.length, c.length);
  }
}

}  // namespace
}  // namespace qm

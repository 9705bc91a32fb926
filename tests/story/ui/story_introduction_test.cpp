#include <SDL2/SDL_keycode.h>

#include "platform/core/catalogue.h"
#include "story/ui/introduction_page.h"
#include "support/menu_fixture.h"
#include "title/ui/options_page.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

class StoryIntroductionTest : public MenuTest {
 protected:
  // A new play-through in slot 0, at the introduction, as the title screen leaves it.
  void SetUp() override {
    // send() needs the GlobalBloc that the base creates, so the play-through can be loaded only
    // after this call.
    MenuTest::SetUp();
    GameContent game("Job");
    game.savePosition = 0;
    game.stage = GameStage::introduction;
    send(global::LoadGame{game});
  }
  IntroductionPage& show() { return tester_.pumpWidget(std::make_unique<IntroductionPage>()); }
  void tapAnywhere() {
    tester_.tap(ui::Point{640, 100});
    tester_.pump();
  }
};

TEST_F(StoryIntroductionTest, NineteenTapsLeadToTheDayCardAndOnlyTheLastSendsIt) {
  IntroductionPage& page = show();
  ASSERT_EQ(state().stage, GameStage::introduction);
  // Nineteen lines need eighteen taps to reach the last one, and the stage is checked after each
  // so that an early change is reported with its tap number.
  for (int tap = 1; tap <= 18; ++tap) {
    tapAnywhere();
    ASSERT_EQ(state().stage, GameStage::introduction) << "after tap " << tap;
  }
  EXPECT_EQ(page.line(), 18);
  EXPECT_TRUE(tester_.exists(tr("Great. I am looking forward to seeing the tower soon.")));

  tapAnywhere();
  EXPECT_EQ(state().stage, GameStage::day);
  // Stops the test here if no play-through is loaded, since the next line reads through the
  // optional.
  ASSERT_TRUE(state().gameContent);
  EXPECT_EQ(state().gameContent->stage, GameStage::day) << "the day is saved as where to resume";
}

TEST_F(StoryIntroductionTest, SkipLandsOnTheDayCardAtOnce) {
  show();
  tapAnywhere();
  tester_.tap(tester_.findByKey("story-skip"));
  tester_.pump();
  EXPECT_EQ(state().stage, GameStage::day);
  ASSERT_TRUE(state().gameContent);
  EXPECT_EQ(state().gameContent->stage, GameStage::day) << "saved as after the last line";
}

TEST_F(StoryIntroductionTest, ConfirmHeldForASecondSkipsAndPressedShortTurnsOneLine) {
  IntroductionPage& page = show();
  // sendKey() lets the key go at once, so the two seconds that follow must not count as a hold.
  tester_.sendKey(SDLK_RETURN);
  tester_.pump(2s);
  EXPECT_EQ(page.line(), 1) << "a press turns one line";
  EXPECT_EQ(state().stage, GameStage::introduction) << "let go at once: no skip";

  tester_.pressKey(SDLK_RETURN);
  tester_.pump(900ms);
  EXPECT_EQ(page.line(), 2) << "the press turns a line at once";
  tester_.releaseKey(SDLK_RETURN);
  // With the 900 ms before it this makes 1.9 s since the press, so a hold timer that went on
  // running after the release would have skipped by now.
  tester_.pump(1s);
  EXPECT_EQ(state().stage, GameStage::introduction) << "let go before the second";

  // Pressing again has to start the hold from zero: 1.1 s of this press alone is enough to skip.
  tester_.pressKey(SDLK_RETURN);
  tester_.pump(1100ms);
  EXPECT_EQ(state().stage, GameStage::day);
  tester_.releaseKey(SDLK_RETURN);
}

TEST_F(StoryIntroductionTest, LinesComeInTheirOrderWithTheirOwnWords) {
  struct Case {
    int line;
    const char* text;
  };
  const Case cases[] = {
      {0, "I am back"},
      {1, "How much did you earn today?"},
      {3, "We can't keep living like this. We have no food. Our children are suffering."},
      {6, "I said I know. Can you just leave me in peace?"},
      {8, "Hello, man"},
      {13, "I want to build a tower here. If you can finish the tower, I will pay you $10."},
      {15,
       "No worries. I will put building blocks on the garbage mountain every day. You can "
       "collect them every day."},
      {17, "( Maybe I can find some good stuff to sell on the way )"},
      {18, "Great. I am looking forward to seeing the tower soon."},
  };
  show();
  int at = 0;
  for (const Case& c : cases) {
    while (at < c.line) {
      tapAnywhere();
      ++at;
    }
    EXPECT_TRUE(tester_.exists(tr(c.text))) << "line " << c.line;
    // The line and the Skip button's label.
    EXPECT_EQ(tester_.count(ui::Finder::type("Text")), 2u) << "one line at a time, line " << c.line;
  }
}

// The speaker stands under the box: 35 % of the screen tall, on the worker's side (left) or the
// other side (right); the box spans the screen less 16 px each side, 36 px above the picture.
TEST_F(StoryIntroductionTest, SpeakerStandsUnderTheBoxOnHisSide) {
  struct Case {
    int line;
    bool atRight;
  };
  const Case cases[] = {{0, false}, {1, true}, {8, true}, {9, false}};
  for (ui::Size window : {ui::Size{1280, 720}, ui::Size{720, 1280}}) {
    tester_.setWindowSize(window.width, window.height);
    show();
    int at = 0;
    for (const Case& c : cases) {
      while (at < c.line) {
        tapAnywhere();
        ++at;
      }
      SCOPED_TRACE("line " + std::to_string(c.line) + " at " + std::to_string(int(window.width)));
      const ui::Rect picture = tester_.rectOf(tester_.findByKey("dialogue-speaker"));
      const ui::Rect box = tester_.rectOf(tester_.findByKey("dialogue-box"));
      // In a 1280 x 720 window the portrait is 252 high and 189 wide, and the box ends at 720 -
      // 252 - 36 = 432. At 720 x 1280 it is 448 by 336 and the box ends at 796.
      EXPECT_FLOAT_EQ(picture.height, window.height * 0.35f);
      EXPECT_FLOAT_EQ(picture.width, picture.height * 96 / 128)
          << "the portrait keeps its proportions";
      EXPECT_FLOAT_EQ(picture.y + picture.height, window.height);
      if (c.atRight) {
        EXPECT_FLOAT_EQ(picture.x + picture.width, window.width);
      } else {
        EXPECT_FLOAT_EQ(picture.x, 0);
      }
      EXPECT_FLOAT_EQ(box.x, 16);
      EXPECT_FLOAT_EQ(box.width, window.width - 32);
      EXPECT_FLOAT_EQ(picture.y - (box.y + box.height), 36);
    }
  }
}

TEST_F(StoryIntroductionTest, EveryShowingStartsAtTheFirstLine) {
  show();
  tapAnywhere();
  tapAnywhere();
  // Shows that the first line had really gone, so finding it below proves a fresh start.
  ASSERT_FALSE(tester_.exists(tr("I am back")));
  IntroductionPage& again = show();
  EXPECT_EQ(again.line(), 0);
  EXPECT_TRUE(tester_.exists(tr("I am back")));
}

TEST_F(StoryIntroductionTest, EscapeAndStartOpenTheGameMenuWhichEveryWayOutCloses) {
  // The story has no game time to stop: its menu offers Resume, Options and Controls, and no way
  // to the title that would need telling what it costs.
  IntroductionPage& page = show();
  struct Case {
    SDL_Keycode open;
    const char* close;  // a button's key, or "" for the same key again
  };
  // The first two cases close the menu with the key that opened it, the third with a button. All
  // three run on one page, so each also needs the menu to have closed properly in the case before.
  for (const Case& c :
       {Case{SDLK_ESCAPE, ""}, Case{SDLK_PAUSE, ""}, Case{SDLK_ESCAPE, "menu-Resume"}}) {
    SCOPED_TRACE(std::string(c.open == SDLK_ESCAPE ? "Escape" : "Start") + " then " +
                 (*c.close ? c.close : "the key again"));
    tester_.sendKey(c.open);
    tester_.pump();
    ASSERT_TRUE(tester_.exists(tester_.findByKey("game-menu")));
    for (const char* button : {"menu-Resume", "menu-Options", "menu-Controls"}) {
      EXPECT_TRUE(tester_.exists(tester_.findByKey(button))) << button;
    }
    EXPECT_FALSE(tester_.exists(tester_.findByKey("menu-Leave to title")));
    if (*c.close) {
      tester_.tap(tester_.findByKey(c.close));
    } else {
      tester_.sendKey(c.open);
    }
    tester_.pump();
    EXPECT_FALSE(tester_.exists(tester_.findByKey("game-menu")));
    // The page was never tapped, so any line other than 0 would mean that a key or tap meant for
    // the menu had reached the dialogue.
    EXPECT_EQ(page.line(), 0) << "the menu's keys do not turn the story";
  }
  tester_.sendKey(SDLK_ESCAPE);
  tester_.pump();
  tester_.tap(tester_.findByKey("menu-Options"));
  tester_.pump();
  // The fixture starts from default settings, and the options page is recognised by its music
  // slider standing at 100.
  EXPECT_TRUE(tester_.exists(OptionsPage::sliderLabel(SettingId::musicVolume, 100)));
}

}  // namespace
}  // namespace qm

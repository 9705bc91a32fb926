/*
 * Checks the field screen itself: the first-visit tutorial, the size of the health bar and its
 * fill, and walking by keys. Keys go in through the tester, pumped time lets the game move the
 * worker, and the result is read from the page's bloc and the game's camera. A key walks for as
 * long as it is held, so a walk is a press, a pump and a release, in that order.
 */
#include "field/ui/field_game_page.h"

#include <gtest/gtest.h>

#include "field/ui/field_run.h"
#include "field/ui/health_bar_widget.h"
#include "field_screen_fixture.h"
#include "platform/core/catalogue.h"
#include "support/input_map_guard.h"
#include "title/ui/control_prompts.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

TEST_F(FieldScreenTest, AFirstVisitShowsTheTutorialWhichPausesAfterAMomentAndIsDoneOnOK) {
  FieldGamePage& page = enterField(GameContent("Job"));
  EXPECT_EQ(page.game().activeOverlays(),
            (std::vector<std::string>{overlay::kHealthBar, overlay::kTutorial}));
  // The two pumps fall on either side of the 200 ms mark, at 150 and 250 ms.
  tester.pump(150ms);
  EXPECT_FALSE(page.game().paused()) << "the field runs for its first 200 ms";
  tester.pump(100ms);
  EXPECT_TRUE(page.game().paused());
  // Read once the game is paused, so the second pumped below must leave it exactly equal.
  const double pausedAt = page.game().elapsed();

  // Three steps lead to the tutorial's last page, which has the button that ends it.
  for (int i = 0; i < 3; ++i) tester.tap(tester.findByKey("field-tutorial-next"));
  EXPECT_TRUE(tester.exists(tr("Go back to the portal when you finish.")));
  tester.pump(1s);
  EXPECT_EQ(page.game().elapsed(), pausedAt);
  tester.tap(tester.findByKey("field-tutorial-done"));
  tester.pump(100ms);
  EXPECT_FALSE(page.game().paused());
  EXPECT_GT(page.game().elapsed(), pausedAt);
  EXPECT_EQ(page.game().activeOverlays(), (std::vector<std::string>{overlay::kHealthBar}));
  // The same flag that `seasoned` sets: it is what makes a later visit start without the tutorial.
  EXPECT_TRUE(global.state().gameContent->hintShown.get(GameStage::field, false));
}

TEST_F(FieldScreenTest, ALaterVisitStartsWithTheHealthBarOnlyAndRuns) {
  FieldGamePage& page = enterField(seasoned());
  tester.pump(1s);
  EXPECT_EQ(page.game().activeOverlays(), (std::vector<std::string>{overlay::kHealthBar}));
  EXPECT_FALSE(page.game().paused());
  EXPECT_NEAR(page.game().elapsed(), 1.0, 0.05);
  EXPECT_FALSE(tester.exists(tester.findByKey("field-tutorial"))) << "no tutorial";
}

TEST_F(FieldScreenTest, TheBarsFillFollowsHealthWithinItsWidth) {
  struct Case {
    float window;
    float width;
  };
  // The free width is the window less 24 px each side, the bag button and the gap before it.
  for (const Case c : {Case{1280, 500}, Case{500, 500 - 48 - 16 - 56}, Case{100, 0}}) {
    // 1280 leaves 1160 free, which is capped at 500. A window of 500 leaves 380, and one of 100
    // would leave -20, which becomes 0.
    EXPECT_EQ(HealthBarWidget::barWidth(c.window), c.width) << "window " << c.window;
  }
  const auto full = HealthBarWidget::fillSpan(256, 1);
  EXPECT_FLOAT_EQ(full.from, 30);
  EXPECT_FLOAT_EQ(full.to, 250);
  // The span scales with the bar: at twice the width it starts at 60 and is 440 long when full, so
  // half health ends at 60 + 220 = 280.
  EXPECT_FLOAT_EQ(HealthBarWidget::fillSpan(512, 0.5).to, 60 + 220);
  // Health below zero must give an empty span, with its end no further right than its start.
  EXPECT_LE(HealthBarWidget::fillSpan(256, -0.2).to, HealthBarWidget::fillSpan(256, -0.2).from);
}

TEST_F(FieldScreenTest, ArrowKeysWalkTheWorkerAndTheViewFollows) {
  FieldGamePage& page = enterField(seasoned());
  tester.pump(100ms);
  const engine::Vec2 start = page.bloc().state().position;
  const engine::Vec2 camera = page.game().camPosition();
  tester.pressKey(SDLK_UP);
  tester.pump(1s);
  tester.releaseKey(SDLK_UP);
  tester.pump(100ms);
  // Up means a smaller y. The sideways position must stay exactly the same.
  EXPECT_LT(page.bloc().state().position.y, start.y - 50);
  EXPECT_EQ(page.bloc().state().position.x, start.x);
  EXPECT_LT(page.game().camPosition().y, camera.y);
}

TEST_F(FieldScreenTest, WalkingFollowsTheInputTableWasdAndAKeyThePlayerChose) {
  InputMapGuard guard;
  FieldGamePage& page = enterField(seasoned());
  tester.pump(100ms);
  // Returns how far the worker got upwards, positive for up. The pump after the release lets him
  // stop, so one key's walk does not run into the next measurement.
  const auto walkUpWith = [&](SDL_Keycode key) {
    const double y = page.bloc().state().position.y;
    tester.pressKey(key);
    tester.pump(500ms);
    tester.releaseKey(key);
    tester.pump(100ms);
    return y - page.bloc().state().position.y;
  };
  EXPECT_GT(walkUpWith(SDLK_w), 25);
  // The new list replaces the action's keys instead of adding to them, so both Up and W must stop
  // working.
  ui::inputMap().remap(ui::Action::walkUp, {SDLK_i});
  EXPECT_GT(walkUpWith(SDLK_i), 25);
  EXPECT_EQ(walkUpWith(SDLK_UP), 0) << "Up no longer walks";
  EXPECT_EQ(walkUpWith(SDLK_w), 0);
}

TEST_F(FieldScreenTest, TwoKeysOfOneWayWalkUntilTheLastOfThemIsLetGo) {
  FieldGamePage& page = enterField(seasoned());
  tester.pump(100ms);
  tester.pressKey(SDLK_LEFT);
  tester.pressKey(SDLK_a);
  // Left is let go before any time is pumped, so the walk measured below is due to A alone.
  tester.releaseKey(SDLK_LEFT);
  const double x = page.bloc().state().position.x;
  tester.pump(300ms);
  EXPECT_LT(page.bloc().state().position.x, x - 10) << "A still walks left";
  tester.releaseKey(SDLK_a);
  tester.pump(100ms);
  // Read 100 ms after the last release, so that he has come to rest before the exact comparison.
  const double stopped = page.bloc().state().position.x;
  tester.pump(300ms);
  EXPECT_EQ(page.bloc().state().position.x, stopped);
}

TEST_F(FieldScreenTest, TheTutorialNamesTheControlsOfTheDeviceInHand) {
  InputMapGuard guard;
  enterField(GameContent("Job"));
  tester.pump(300ms);
  // The tutorial's English words for the controls of each device.
  EXPECT_TRUE(
      tester.exists(ui::Finder::textContaining("drag the screen, or walk with "
                                               "Up/Down/Left/Right or W/S/A/D.")));
  // The device changes while the tutorial is open, and the text must follow it on the next pump.
  tester.host().setInputDevice(ui::InputDevice::xboxPad);
  tester.pump();
  EXPECT_TRUE(tester.exists(ui::Finder::textContaining("walk with the left stick or the d-pad.")));
  EXPECT_FALSE(tester.exists(ui::Finder::textContaining("drag the screen")));
}

}  // namespace
}  // namespace qm

/*
 * Walks the ending from the office dialogue through the closing messages to the wallet stage,
 * checking timing, layout, skipping and music. The first fixture puts a play-through at the ending
 * stage and mounts the message zone alone; the second adds an audio service and mounts the whole
 * page, where the office must be tapped through before messages and music begin. A message accepts
 * a tap only once it has been up for three seconds, so tests that move through the messages pump
 * the clock before they tap.
 */
#include <SDL2/SDL_keycode.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "platform/core/catalogue.h"
#include "platform/services/asset_paths.h"
#include "story/ui/ending_page.h"
#include "story/ui/message_zone.h"
#include "story/ui/office_zone.h"
#include "support/menu_fixture.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

// The closing messages in their order, in the game's own words.
const char* const kMessages[] = {
    "Garbage is often shipped to developing countries for disposal every day",
    "Contributing to environmental and health problems for local communities",
    "The people living in these communities are struggling to survive.",
    "Stop waste trade!\nReduce your waste!",
    "The end",
};

class StoryEndingTest : public MenuTest {
 protected:
  // A play-through whose tower is finished, as the tower screen leaves it.
  void SetUp() override {
    // The base creates the GlobalBloc that send() adds to, so it has to run first.
    MenuTest::SetUp();
    GameContent game("Job");
    game.savePosition = 0;
    game.stage = GameStage::ending;
    send(global::LoadGame{game});
  }
  void tapAnywhere() {
    tester_.tap(ui::Point{100, 100});
    tester_.pump();
  }
};

TEST_F(StoryEndingTest, EachMessageIgnoresTapsForThreeSecondsThenOneTapMovesOn) {
  MessageZone& zone = tester_.pumpWidget(std::make_unique<MessageZone>());
  for (int m = 0; m < MessageZone::kMessageCount; ++m) {
    SCOPED_TRACE("message " + std::to_string(m));
    ASSERT_TRUE(tester_.exists(tr(kMessages[m])));
    tapAnywhere();
    tester_.pump(1s);
    tapAnywhere();
    // 1000 + 1999 ms is 2999 ms, the last moment at which a tap must be ignored; the single
    // millisecond after the checks opens the message to taps.
    tester_.pump(1999ms);
    tapAnywhere();
    EXPECT_EQ(zone.messageNumber(), m) << "taps in the first 3 s do nothing";
    EXPECT_FALSE(zone.mayAdvance());
    tester_.pump(1ms);
    EXPECT_TRUE(zone.mayAdvance());
    EXPECT_EQ(state().stage, GameStage::ending);
    tapAnywhere();
  }
  EXPECT_EQ(state().stage, GameStage::wallet) << "the tap on \"The end\" leads to the reward";
  // The live stage and the saved record part here: the record keeps the ending, so a resumed game
  // comes back to it rather than to the wallet.
  EXPECT_EQ(state().gameContent->stage, GameStage::ending) << "the wallet is not saved";
}

TEST_F(StoryEndingTest, PictureAndTextFadeInAndThePictureZoomsEveryMessageAfresh) {
  struct Moment {
    std::chrono::milliseconds at;  // since the start of the message
    float picture, growth, text;
  };
  // The picture fades in during the first second and the text during the second. Growth rises by
  // 0.05 a second and stops after four: 1 + 0.05 * 0.5 = 1.025 at 500 ms, 1.2 at 4 s and still 1.2
  // at 6 s.
  const Moment moments[] = {
      {0ms, 0, 1, 0},        {500ms, 0.5f, 1.025f, 0},
      {1000ms, 1, 1.05f, 0}, {1500ms, 1, 1.075f, 0.5f},
      {2000ms, 1, 1.1f, 1},  {4000ms, 1, 1.2f, 1},
      {6000ms, 1, 1.2f, 1},
  };
  MessageZone& zone = tester_.pumpWidget(std::make_unique<MessageZone>());
  // The second message repeats the whole table, which fails if any fade or the zoom carries on
  // from the first.
  for (int m = 0; m < 2; ++m) {
    auto elapsed = 0ms;
    for (const Moment& moment : moments) {
      // The table holds times since the message began while pump() takes a step, so only the
      // difference is pumped: from 2000 ms to 4000 ms that is 2000 ms.
      tester_.pump(moment.at - elapsed);
      elapsed = moment.at;
      SCOPED_TRACE("message " + std::to_string(m) + " at " + std::to_string(moment.at.count()));
      EXPECT_NEAR(zone.pictureOpacity(), moment.picture, 0.01);
      EXPECT_NEAR(zone.pictureGrowth(), moment.growth, 0.01);
      EXPECT_NEAR(zone.textOpacity(), moment.text, 0.01);
    }
    tapAnywhere();
    ASSERT_EQ(zone.messageNumber(), m + 1);
  }
}

// The picture covers the screen: full height on a screen narrower than 640:427 (cropped at the
// sides), full width on a wider one (cropped at top and bottom), centred either way.
TEST_F(StoryEndingTest, PictureCoversTheScreenInBothOrientations) {
  struct Case {
    ui::Size window;
    ui::Rect picture;
  };
  // At 1280 x 720 the picture is 854 high and starts at y = -67. At 720 x 1280 it is about 1918.5
  // wide and starts at x = -599.25. The last window has the picture's own proportions, so nothing
  // is cropped.
  const Case cases[] = {
      {{1280, 720}, {0, (720 - 1280 / 1.4988290f) / 2, 1280, 1280 / 1.4988290f}},
      {{720, 1280}, {(720 - 1280 * 1.4988290f) / 2, 0, 1280 * 1.4988290f, 1280}},
      {{640, 427}, {0, 0, 640, 427}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.window.width)) + "x" + std::to_string(int(c.window.height)));
    tester_.setWindowSize(c.window.width, c.window.height);
    tester_.pumpWidget(std::make_unique<MessageZone>());
    const ui::Rect r = tester_.rectOf(tester_.findByKey("message-picture"));
    EXPECT_NEAR(r.x, c.picture.x, 0.5);
    EXPECT_NEAR(r.y, c.picture.y, 0.5);
    EXPECT_NEAR(r.width, c.picture.width, 0.5);
    EXPECT_NEAR(r.height, c.picture.height, 0.5);
  }
}

TEST_F(StoryEndingTest, MessageTextStaysWithinFiveHundredPixelsInTheMiddle) {
  tester_.pumpWidget(std::make_unique<MessageZone>());
  const ui::Rect r = tester_.rectOf(tester_.find(tr(kMessages[0])));
  EXPECT_LE(r.width, 500);
  EXPECT_NEAR(r.x + r.width / 2, 640, 1);
  EXPECT_NEAR(r.y + r.height / 2, 360, 1);
}

TEST_F(StoryEndingTest, TheEndHasNoPicture) {
  MessageZone& zone = tester_.pumpWidget(std::make_unique<MessageZone>());
  for (int m = 0; m < 4; ++m) {
    EXPECT_TRUE(tester_.exists(tester_.findByKey("message-picture"))) << m;
    tester_.pump(3s);
    tapAnywhere();
  }
  ASSERT_EQ(zone.messageNumber(), 4);
  EXPECT_FALSE(tester_.exists(tester_.findByKey("message-picture")));
}

// The whole page, with the music on SDL's dummy device (which opens on any machine and plays
// nothing aloud).
class StoryEndingPageTest : public StoryEndingTest {
 protected:
  // The driver name has to be in the environment before audio_.open(), because SDL reads it when
  // its audio starts.
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    StoryEndingTest::SetUp();
    audio_.open();
    tester_.host().provide(audio_);
  }
  EndingPage& show() { return tester_.pumpWidget(std::make_unique<EndingPage>()); }
  // Taps through the five office lines; the last tap starts the music.
  void finishOffice() {
    for (int i = 0; i < 5; ++i) tapAnywhere();
  }

  // Built on the loop of tester_, a base class member, so it is created after the tester and
  // destroyed before it.
  AudioService audio_{assetPath("assets"), tester_.loop()};
};

TEST_F(StoryEndingPageTest, OfficeThenMusicThenMessagesThenTheReward) {
  EndingPage& page = show();
  EXPECT_TRUE(tester_.exists(fmt(tr(OfficeZone::kGreeting), {{"name", "Job"}})));
  for (int i = 0; i < 4; ++i) tapAnywhere();
  EXPECT_FALSE(page.messagesStarted());
  tapAnywhere();
  ASSERT_TRUE(page.messagesStarted());
  EXPECT_TRUE(tester_.exists(tr(kMessages[0])));
  EXPECT_FALSE(tester_.exists(tester_.findByKey("dialogue-box"))) << "the office has gone";
  // Only the music check depends on an open device; the order of office, messages and reward is
  // tested either way.
  if (audio_.isOpen()) {
    EXPECT_TRUE(page.musicPlayer()->holdsStream());
  }

  for (int m = 0; m < MessageZone::kMessageCount; ++m) {
    tester_.pump(3s);
    tapAnywhere();
  }
  EXPECT_EQ(state().stage, GameStage::wallet);
}

TEST_F(StoryEndingPageTest, SkipFromTheOfficeOrTheMessagesStillLeadsToTheReward) {
  show();
  tapAnywhere();
  tester_.tap(tester_.findByKey("story-skip"));
  tester_.pump();
  EXPECT_EQ(state().stage, GameStage::wallet) << "skipped in the office";

  // The first skip left the stage at the wallet, so the stage is set back and the old page removed
  // before the second half starts.
  send(global::ChangeStage{GameStage::ending});
  tester_.setRoot(nullptr);
  EndingPage& page = show();
  finishOffice();
  ASSERT_TRUE(page.messagesStarted());
  tester_.pressKey(SDLK_RETURN);
  // 1.1 s passes the one-second hold but stays inside the message's three-second lock, so the
  // wallet can only have come from the skip.
  tester_.pump(1100ms);
  tester_.releaseKey(SDLK_RETURN);
  EXPECT_EQ(state().stage, GameStage::wallet) << "confirm held in the messages";
}

TEST_F(StoryEndingPageTest, LeavingTheEndingWhileTheMusicPlaysStopsIt) {
  if (!audio_.isOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
  EndingPage& page = show();
  EXPECT_FALSE(page.musicPlayer()->holdsStream()) << "no music in the office";
  finishOffice();
  ASSERT_TRUE(page.musicPlayer()->holdsStream());
  // holdsStream() is the player's own account; Mix_PlayingMusic() asks SDL_mixer itself, whose
  // state outlives the page and so can also be checked after the page is gone.
  ASSERT_EQ(Mix_PlayingMusic(), 1);
  tester_.pump(2s);
  ASSERT_EQ(Mix_PlayingMusic(), 1);

  tester_.setRoot(nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

}  // namespace
}  // namespace qm

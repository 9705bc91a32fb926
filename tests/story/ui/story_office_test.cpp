/*
 * Tests the office dialogue by itself, without the page that normally follows it with messages.
 * load() puts the player's name into the game's state, show() mounts the zone with a callback that
 * counts, and taps turn the lines. The zone only reports that its last line was tapped; it neither
 * leaves nor stops reporting, so what happens next is up to its owner.
 */
#include <optional>
#include <string>

#include "platform/core/catalogue.h"
#include "story/ui/office_zone.h"
#include "support/menu_fixture.h"

namespace qm {
namespace {

class StoryOfficeTest : public MenuTest {
 protected:
  void load(std::optional<std::string> name) {
    GameContent game(std::move(name));
    game.savePosition = 0;
    game.stage = GameStage::ending;
    send(global::LoadGame{game});
  }
  OfficeZone& show() {
    // The callback writes to the fixture, which is sound because TearDown removes the widget
    // before the fixture is destroyed.
    return tester_.pumpWidget(std::make_unique<OfficeZone>([this] { ++finished_; }));
  }
  void tapAnywhere() {
    tester_.tap(ui::Point{640, 100});
    tester_.pump();
  }
  int finished_ = 0;
};

TEST_F(StoryOfficeTest, TheOfficeBoyGreetsThePlayerByName) {
  struct Case {
    std::optional<std::string> name;
    const char* called;  // the name the greeting says
  };
  // A play-through without a name is greeted with the word "null", not with a gap.
  const Case cases[] = {{"Job", "Job"}, {"Maria Lee", "Maria Lee"}, {std::nullopt, "null"}};
  for (const Case& c : cases) {
    load(c.name);
    show();
    const std::string greeting = fmt(tr(OfficeZone::kGreeting), {{"name", c.called}});
    EXPECT_TRUE(tester_.exists(greeting)) << greeting;
  }
}

TEST_F(StoryOfficeTest, FourTapsTellTheStoryAndEveryTapOnTheLastLineCallsBack) {
  load("Job");
  OfficeZone& office = show();
  const char* following[] = {
      "Hi, how are you doing?",
      "I would like to report that our previous place to ship the garbage is saturated.",
      "It is OK. Let's find another place to ship our garbage.",
      "Just give them $10 and ask them to build a tower. The people there will handle all the "
      "garbage we ship.",
  };
  for (const char* line : following) {
    tapAnywhere();
    EXPECT_TRUE(tester_.exists(tr(line))) << line;
    EXPECT_EQ(finished_, 0) << line;
  }
  tapAnywhere();
  EXPECT_EQ(finished_, 1);
  // Two more taps bring the count from 1 to 3: the callback is not limited to one call, so an
  // owner has to cope with repeats.
  tapAnywhere();
  tapAnywhere();
  EXPECT_EQ(finished_, 3);
  EXPECT_EQ(office.line(), 4) << "the last line stays";
}

// The pictures are drawn at image scale 0.3: a 96 x 128 portrait stands 320 x 426.7 on screen,
// the office boy on the right and the rich man on the left.
TEST_F(StoryOfficeTest, SpeakersStandAtScaleOnTheirSides) {
  load("Job");
  for (ui::Size window : {ui::Size{1280, 720}, ui::Size{720, 1280}}) {
    tester_.setWindowSize(window.width, window.height);
    show();
    for (bool officeBoy : {true, false}) {  // line 0, then line 1
      SCOPED_TRACE(std::string(officeBoy ? "officeboy" : "richman") + " at " +
                   std::to_string(int(window.width)));
      const ui::Rect picture = tester_.rectOf(tester_.findByKey("dialogue-speaker"));
      // Unlike the introduction's portraits, these keep one size in both windows. The box
      // therefore ends at about 720 - 426.7 - 36 = 257.3 in the wide window and 817.3 in the tall
      // one.
      EXPECT_FLOAT_EQ(picture.width, 96 / 0.3f);
      EXPECT_FLOAT_EQ(picture.height, 128 / 0.3f);
      EXPECT_FLOAT_EQ(picture.y + picture.height, window.height);
      EXPECT_FLOAT_EQ(officeBoy ? picture.x + picture.width : picture.x + 0.0f,
                      officeBoy ? window.width : 0.0f);
      const ui::Rect box = tester_.rectOf(tester_.findByKey("dialogue-box"));
      EXPECT_FLOAT_EQ(box.x, 16);
      EXPECT_FLOAT_EQ(box.width, window.width - 32);
      EXPECT_FLOAT_EQ(picture.y - (box.y + box.height), 36);
      // Turns to the rich man's line for the second pass; the tap after that pass is not checked,
      // as show() starts over for the next window.
      tapAnywhere();
    }
  }
}

}  // namespace
}  // namespace qm

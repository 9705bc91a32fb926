// The slider: dragged, pressed on its track, stepped by the keys while focused, disabled.

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ui/ui.h"
#include "platform/ui/widget_tester.h"

namespace qm::ui {
namespace {

// A volume slider from 0 to 100 in steps of 10 between two buttons, and a button beside it, as a
// page of settings lays them out. Every change and every end of a change is written down.
class VolumeScreen : public Screen {
 public:
  WidgetPtr build(BuildContext&) override {
    SliderOptions options{.value = value, .min = 0, .max = 100, .step = 10, .width = 240};
    if (enabled) {
      options.onChanged = [this](int v) {
        changes.push_back(v);
        value = v;
        markNeedsBuild();
      };
      options.onChangeEnd = [this](int v) { ends.push_back(v); };
    }
    return padding(
        EdgeInsets::all(40),
        column({textButton("Above", [] {}),
                row({keyed("slider", slider(std::move(options))), textButton("Beside", [] {})},
                    {.size = MainAxisSize::min, .spacing = 20}),
                textButton("Below", [] {})},
               {.cross = CrossAxisAlignment::start, .spacing = 20}));
  }
  int value = 30;
  bool enabled = true;
  std::vector<int> changes;
  std::vector<int> ends;
};

class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override { screen_ = &tester_.pumpWidget(std::make_unique<VolumeScreen>()); }
  Rect box() { return tester_.rectOf(Finder::key("slider")); }
  // Where the thumb's centre stands at `value`: the thumb (20 wide) never leaves the box.
  Point at(int value) {
    const Rect r = box();
    return {r.x + 10 + (r.width - 20) * float(value) / 100.f, r.center().y};
  }
  void focusSlider() {
    tester_.tap(Point{700, 500});  // hides the focus the page opened with
    tester_.sendKey(SDLK_TAB);
    tester_.sendKey(SDLK_TAB);
    ASSERT_EQ(tester_.focused(), &tester_.widget(Finder::key("slider")));
  }

  WidgetTester tester_{{800, 600}};
  VolumeScreen* screen_ = nullptr;
};

TEST_F(SliderTest, ADragTakesTheThumbStepByStepAndEndsOnceWhenLetGo) {
  TestGesture drag = tester_.press(at(30));
  EXPECT_TRUE(screen_->changes.empty()) << "pressed on the thumb: the value stays";
  drag.moveTo(at(72), 20);
  EXPECT_EQ(screen_->changes, (std::vector<int>{40, 50, 60, 70}))
      << "each step once, the nearest step last";
  EXPECT_TRUE(screen_->ends.empty()) << "nothing ends while the pointer is held";
  // Past the end of the track and back onto it: the value stays within 0 to 100.
  drag.moveTo({box().right() + 200, box().center().y}, 5);
  drag.moveTo({box().x - 200, box().center().y + 150}, 5);
  EXPECT_EQ(screen_->changes.back(), 0);
  EXPECT_EQ(*std::max_element(screen_->changes.begin(), screen_->changes.end()), 100);
  drag.up();
  EXPECT_EQ(screen_->ends, (std::vector<int>{0}));
  EXPECT_EQ(screen_->value, 0);
}

TEST_F(SliderTest, APressOnTheTrackMovesTheThumbThereAtOnce) {
  struct Case {
    Point where;
    int value;
  };
  const Rect r = box();
  const Case cases[] = {
      {at(70), 70},                     // on a step
      {at(84), 80},                     // between two steps: the nearer
      {{r.x + 1, r.center().y}, 0},     // the very start, beside the travel of the thumb
      {{r.right() - 1, r.y + 2}, 100},  // the very end, near the top edge
      {at(100), 100},                   // where it is already: no change, but an end
  };
  for (const Case& c : cases) {
    TestGesture press = tester_.press(c.where);
    EXPECT_EQ(screen_->value, c.value) << "moved on the press, before it is let go";
    press.up();
  }
  EXPECT_EQ(screen_->changes, (std::vector<int>{70, 80, 0, 100}));
  EXPECT_EQ(screen_->ends, (std::vector<int>{70, 80, 0, 100, 100}));
}

TEST_F(SliderTest, LeftAndRightStepTheFocusedSliderAndTheOtherKeysMoveTheFocus) {
  focusSlider();
  tester_.sendKey(SDLK_RIGHT);
  tester_.sendKey(SDLK_RIGHT);
  tester_.sendKey(SDLK_LEFT);
  EXPECT_EQ(screen_->changes, (std::vector<int>{40, 50, 40}));
  EXPECT_EQ(screen_->ends, screen_->changes) << "every key step ends a change";

  // Held, the key repeats; at the end it stays the slider's, and the focus does not slip onto
  // the button beside it.
  tester_.pressKey(SDLK_RIGHT);
  for (int i = 0; i < 8; ++i) tester_.pressKey(SDLK_RIGHT);
  tester_.releaseKey(SDLK_RIGHT);
  EXPECT_EQ(screen_->value, 100);
  EXPECT_EQ(screen_->changes.size(), 9u) << "no change past the end";
  EXPECT_EQ(tester_.focused(), &tester_.widget(Finder::key("slider")));

  tester_.sendKey(SDLK_DOWN);
  EXPECT_EQ(tester_.focusedLabel(), "Below");
  tester_.sendKey(SDLK_LEFT);
  EXPECT_EQ(screen_->value, 100) << "unfocused, the slider hears no key";
  tester_.sendKey(SDLK_UP);
  tester_.sendKey(SDLK_UP);
  EXPECT_EQ(tester_.focusedLabel(), "Above");
}

TEST_F(SliderTest, TheFocusRingIsDrawnAroundTheFocusedSlider) {
  focusSlider();
  const Rect r = box();
  const int x = int(r.center().x), y = int(r.y) - 4;
  EXPECT_EQ(tester_.pixelAt(x, y), tester_.host().theme().focusRing);
  tester_.tap(Point{700, 500});
  EXPECT_NE(tester_.pixelAt(x, y), tester_.host().theme().focusRing);
}

TEST_F(SliderTest, ADisabledSliderIsGreyedAndIgnoresThePointerAndTheKeys) {
  const Point thumb = at(30);
  const Color enabledThumb = tester_.pixelAt(int(thumb.x) - 4, int(thumb.y) - 6);
  screen_->enabled = false;
  tester_.host().markNeedsBuild();
  tester_.pump();
  EXPECT_NE(tester_.pixelAt(int(thumb.x) - 4, int(thumb.y) - 6), enabledThumb);

  tester_.tap(at(80));
  tester_.drag(at(30), at(90));
  // The keyboard passes it by: from Above, Tab goes to the button beside it.
  tester_.tap(Point{700, 500});
  tester_.sendKey(SDLK_TAB);
  tester_.sendKey(SDLK_TAB);
  EXPECT_EQ(tester_.focusedLabel(), "Beside");
  tester_.sendKey(SDLK_LEFT);
  tester_.sendKey(SDLK_RIGHT);
  EXPECT_TRUE(screen_->changes.empty());
  EXPECT_TRUE(screen_->ends.empty());
  EXPECT_EQ(screen_->value, 30);
}

}  // namespace
}  // namespace qm::ui

// The keyboard's focus among controls: Tab, the arrows, Return and Space, Escape on dialogs.

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "platform/ui/widget_tester.h"
#include "test_screens.h"

namespace qm::ui {
namespace {

using testing::screenOf;

// Two rows of two buttons, a disabled one, one that takes no pointer input, and a tile.
class GridScreen : public Screen {
 public:
  WidgetPtr build(BuildContext&) override {
    auto press = [this](std::string name) { return [this, name] { pressed.push_back(name); }; };
    return column({row({textButton("A", press("A")), textButton("B", press("B"))}),
                   row({textButton("C", press("C")), textButton("D", press("D"))}),
                   textButton("Off", nullptr), ignorePointer(textButton("Inert", press("Inert"))),
                   gestureDetector({.onTap = press("Tile"), .focusable = true}, text("Tile")),
                   gestureDetector({.onTap = press("Plain")}, text("Plain"))},
                  {.main = MainAxisAlignment::start, .cross = CrossAxisAlignment::start});
  }
  std::vector<std::string> pressed;
};

TEST(Focus, TabWalksTheControlsInOrderAndReturnOrSpacePressesTheFocusedOne) {
  WidgetTester tester({800, 600});
  auto& screen = tester.pumpWidget(std::make_unique<GridScreen>());
  EXPECT_EQ(tester.focusedLabel(), "A") << "a page shows where the keyboard is from the start";
  tester.tap(Point{700, 500});
  EXPECT_EQ(tester.focused(), nullptr) << "the pointer hides the focus";
  tester.sendKey(SDLK_RETURN);
  EXPECT_TRUE(screen.pressed.empty()) << "the first Return only shows the focus again";
  EXPECT_EQ(tester.focusedLabel(), "A");

  // Disabled buttons, controls that take no pointer input and bare tap areas are skipped.
  std::vector<std::string> walk;
  for (int i = 0; i < 5; ++i) {
    tester.sendKey(SDLK_TAB);
    walk.push_back(tester.focusedLabel());
  }
  EXPECT_EQ(walk, (std::vector<std::string>{"B", "C", "D", "Tile", "A"}));
  tester.sendKey(SDLK_TAB, KMOD_LSHIFT);
  EXPECT_EQ(tester.focusedLabel(), "Tile");
  tester.sendKey(SDLK_RETURN);
  tester.sendKey(SDLK_TAB, KMOD_LSHIFT);
  tester.sendKey(SDLK_SPACE);
  EXPECT_EQ(screen.pressed, (std::vector<std::string>{"Tile", "D"}));

  // A held Return presses once, not once per repeat.
  tester.pressKey(SDLK_RETURN);
  tester.pressKey(SDLK_RETURN);
  tester.releaseKey(SDLK_RETURN);
  EXPECT_EQ(screen.pressed.size(), 3u);
}

TEST(Focus, ArrowsMoveToTheNearestControlThatWayAndStopAtTheEdge) {
  WidgetTester tester({800, 600});
  tester.pumpWidget(std::make_unique<GridScreen>());
  tester.tap(Point{700, 500});
  tester.sendKey(SDLK_DOWN);
  EXPECT_EQ(tester.focusedLabel(), "A") << "hidden, the first arrow brings the focus out";
  const std::vector<std::pair<SDL_Keycode, std::string>> moves = {
      {SDLK_RIGHT, "B"}, {SDLK_RIGHT, "B"}, {SDLK_DOWN, "D"}, {SDLK_LEFT, "C"},
      {SDLK_UP, "A"},    {SDLK_UP, "A"},    {SDLK_DOWN, "C"}, {SDLK_DOWN, "Tile"}};
  for (const auto& [key, expected] : moves) {
    tester.sendKey(key);
    EXPECT_EQ(tester.focusedLabel(), expected) << SDL_GetKeyName(key);
  }
}

TEST(Focus, ThePointerHidesTheFocusAndTheRingIsDrawnAroundTheControl) {
  WidgetTester tester({800, 600});
  tester.pumpWidget(std::make_unique<GridScreen>());
  for (int i = 0; i < 2; ++i) tester.sendKey(SDLK_TAB);
  ASSERT_EQ(tester.focusedLabel(), "C");
  const Rect c = tester.focused()->rect();
  // The ring lies just outside the button, in the theme's focus colour.
  const int x = int(c.center().x), y = int(c.y) - 4;
  EXPECT_EQ(tester.pixelAt(x, y), tester.host().theme().focusRing);
  tester.tap(tester.find("D"));
  EXPECT_EQ(tester.focused(), nullptr);
  EXPECT_NE(tester.pixelAt(x, y), tester.host().theme().focusRing);
}

TEST(Focus, ListenersThatClaimKeysHaveThemBeforeTheFocusAndModalCoversHideWhatIsUnder) {
  WidgetTester tester({800, 600});
  std::vector<SDL_Keycode> walked;
  bool covered = false;
  tester.pumpWidget(screenOf([&](BuildContext&) {
    Children layers;
    layers.add(keyboardListener(
        {.onKeyDown = [&](SDL_Keycode k, Uint16) { walked.push_back(k); },
         .claims = [](SDL_Keycode k) { return k == SDLK_LEFT || k == SDLK_RIGHT; }},
        sizedBoxExpand()));
    layers.add(align(Alignment::topLeft(), textButton("Bag", [] {})));
    if (covered) {
      layers.add(
          gestureDetector({.onTap = [] {}, .modal = true}, center(textButton("Next", [] {}))));
    }
    return stack(std::move(layers), {.fit = StackFit::expand});
  }));
  tester.sendKey(SDLK_RIGHT);
  EXPECT_EQ(tester.focused(), nullptr);
  tester.sendKey(SDLK_DOWN);
  EXPECT_EQ(tester.focusedLabel(), "Bag");
  tester.sendKey(SDLK_LEFT);
  EXPECT_EQ(walked, (std::vector<SDL_Keycode>{SDLK_RIGHT, SDLK_LEFT}));

  // Under a modal cover neither the button nor the listener's claim counts: the focus moves to
  // the cover's own button, and the arrows move the focus.
  covered = true;
  tester.host().markNeedsBuild();
  tester.pump();
  EXPECT_EQ(tester.focusedLabel(), "Next") << "the keyboard is in use: the cover's first control";
  for (int i = 0; i < 3; ++i) tester.sendKey(SDLK_TAB);
  EXPECT_EQ(tester.focusedLabel(), "Next");
  tester.sendKey(SDLK_LEFT);
  EXPECT_EQ(walked.size(), 2u);

  // Uncovered, the game has its keys again, and the focus stays hidden until asked for: Return
  // must not open the bag behind the player's back.
  covered = false;
  tester.host().markNeedsBuild();
  tester.pump();
  EXPECT_EQ(tester.focused(), nullptr);
  tester.sendKey(SDLK_RIGHT);
  EXPECT_EQ(walked.size(), 3u);
}

// A scroll view 200 pixels high holding ten 60-pixel buttons, most of them below the window.
class ScrollingScreen : public Screen {
 public:
  WidgetPtr build(BuildContext&) override {
    Children buttons;
    for (int i = 0; i < 10; ++i) {
      buttons.add(sizedBox({.height = 60}, textButton("Item " + std::to_string(i), [] {})));
    }
    return column(
        {sizedBox({.height = 100}),
         keyed("list", sizedBox({.height = 200}, scrollView(column(std::move(buttons)))))},
        {.main = MainAxisAlignment::start});
  }
};

TEST(Focus, TheFocusScrollsItsControlIntoSightEvenFromBelowTheWindow) {
  WidgetTester tester({400, 360});
  tester.pumpWidget(std::make_unique<ScrollingScreen>());
  const Rect list = tester.rectOf(Finder::key("list"));
  const auto inSight = [&] {
    tester.pump();
    const Rect focused = tester.focused()->rect();
    return focused.y >= list.y && focused.bottom() <= list.bottom();
  };
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tester.focusedLabel(), "Item " + std::to_string(i));
    EXPECT_TRUE(inSight());
    tester.sendKey(SDLK_TAB);
  }
  // From the last back to the first, and up again from there with the arrow.
  EXPECT_EQ(tester.focusedLabel(), "Item 0");
  EXPECT_TRUE(inSight());
  tester.sendKey(SDLK_TAB, KMOD_LSHIFT);
  EXPECT_EQ(tester.focusedLabel(), "Item 9");
  EXPECT_TRUE(inSight());
  for (int i = 0; i < 9; ++i) tester.sendKey(SDLK_UP);
  EXPECT_EQ(tester.focusedLabel(), "Item 0");
  EXPECT_TRUE(inSight());
}

TEST(Focus, ScrollToRevealMovesTheLeastThatShowsTheControlAndItsRing) {
  struct Case {
    float start, end, expected;
  };
  // A view from 100 to 300; the ring takes 8 pixels around the control.
  const Case cases[] = {{150, 200, 0}, {250, 320, 28}, {50, 90, -58}, {50, 400, -58}};
  for (const Case& c : cases) {
    EXPECT_EQ(scrollToReveal(c.start, c.end, 100, 300), c.expected) << c.start << "-" << c.end;
  }
}

TEST(Focus, TabGoesIntoAndOutOfATextFieldAndTypingReachesIt) {
  WidgetTester tester({800, 600});
  TextEditingController name;
  int confirmed = 0;
  tester.pumpWidget(screenOf([&](BuildContext&) {
    return column({textField(name, {.width = 200}), textButton("CONFIRM", [&] { ++confirmed; })});
  }));
  tester.sendKey(SDLK_TAB);
  EXPECT_TRUE(name.focused());
  tester.sendText("Job");
  tester.sendKey(SDLK_SPACE);  // a space typed into the field, not a press
  tester.sendText(" ");
  tester.sendKey(SDLK_TAB);
  EXPECT_FALSE(name.focused());
  EXPECT_EQ(tester.focusedLabel(), "CONFIRM");
  tester.sendKey(SDLK_RETURN);
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(name.text(), "Job ");
  tester.sendKey(SDLK_TAB, KMOD_LSHIFT);
  EXPECT_TRUE(name.focused());
}

// A page that opens a dialog a tap outside closes, and one it does not.
class AskingScreen : public Screen {
 public:
  WidgetPtr build(BuildContext&) override {
    return column({textButton("Ask", [this] { ask(Dismissible::byTapOutside); }),
                   textButton("Insist", [this] { ask(Dismissible::notDismissible); })});
  }
  void ask(Dismissible how) {
    showDialog(
        context(),
        [this](BuildContext& dialog) {
          return alertDialog({.title = "Your name is Ann",
                              .actions = {{"OK",
                                           [this, &dialog] {
                                             ++answers;
                                             dialog.closeDialog();
                                           }},
                                          {"Cancel", [&dialog] { dialog.closeDialog(); }}}});
        },
        how);
  }
  int answers = 0;
};

TEST(Focus, EscapeClosesOnlyDialogsThatATapOutsideCloses) {
  WidgetTester tester({800, 600});
  auto& page = tester.pumpWidget(std::make_unique<AskingScreen>());
  tester.tap(tester.find("Ask"));
  tester.sendKey(SDLK_ESCAPE);
  EXPECT_EQ(tester.host().openDialogCount(), 0u);

  tester.tap(tester.find("Insist"));
  tester.sendKey(SDLK_ESCAPE);
  EXPECT_EQ(tester.host().openDialogCount(), 1u);
  // The dialog's buttons take the focus; closing gives it back to the button that opened it.
  tester.sendKey(SDLK_TAB);
  EXPECT_EQ(tester.focusedLabel(), "OK");
  tester.sendKey(SDLK_RETURN);
  EXPECT_EQ(page.answers, 1);
  EXPECT_EQ(tester.host().openDialogCount(), 0u);
  EXPECT_EQ(tester.focusedLabel(), "Ask") << "no focus was shown under the dialog: the first";
  tester.sendKey(SDLK_DOWN);
  tester.sendKey(SDLK_RETURN);
  EXPECT_EQ(tester.focusedLabel(), "OK") << "opened from the keyboard: the focus comes along";
  tester.sendKey(SDLK_TAB);
  tester.sendKey(SDLK_RETURN);  // Cancel
  EXPECT_EQ(tester.focusedLabel(), "Insist");
}

}  // namespace
}  // namespace qm::ui

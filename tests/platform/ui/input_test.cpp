/*
 * Sends taps, keys, typed text, clipboard pastes and drags to small widget trees and checks what
 * came out the other side. A test opens a WidgetTester with a window of fixed size, pumps one
 * screen, feeds it input and then compares counters, event lists, controller text or pixels.
 * Callbacks write into locals captured by reference, while the text tests read the controller
 * owned by FieldScreen. Points are window pixels, so a change to a window or box size moves the
 * targets that the literal coordinates rely on.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "platform/ui/widget_tester.h"
#include "test_screens.h"

namespace qm::ui {
namespace {

using testing::screenOf;
using namespace std::chrono_literals;

TEST(HitTest, TheTopmostChildOfAStackTakesTheTap) {
  WidgetTester tester({300, 200});
  std::vector<std::string> taps;
  tester.pumpWidget(screenOf([&taps](BuildContext&) {
    return stack(
        {gestureDetector({.onTap = [&taps] { taps.push_back("under"); }}, sizedBoxExpand()),
         positioned(
             {.left = 0, .top = 0, .width = 100, .height = 100},
             gestureDetector({.onTap = [&taps] { taps.push_back("over"); }}, sizedBoxExpand())),
         // Drawn last but ignoring the pointer: taps fall through it.
         positioned({.left = 0, .top = 0, .width = 300, .height = 200},
                    ignorePointer(gestureDetector({.onTap = [&taps] { taps.push_back("ignored"); }},
                                                  sizedBoxExpand())))});
  }));
  // (50, 50) lies inside all three layers and (250, 150) in just the two full-size ones, so the
  // first tap must stop at "over" and the second must reach "under".
  tester.tap(Point{50, 50});
  tester.tap(Point{250, 150});
  EXPECT_EQ(taps, (std::vector<std::string>{"over", "under"}));
}

TEST(HitTest, TheDeepestTapTargetWinsAndAPressThatLeavesIsNoTap) {
  WidgetTester tester({300, 200});
  int outer = 0, inner = 0;
  tester.pumpWidget(screenOf([&](BuildContext&) {
    return gestureDetector({.onTap = [&outer] { ++outer; }},
                           center(textButton("Inner", [&inner] { ++inner; })));
  }));
  // The outer detector also covers the button, so an unchanged outer count shows that one tap goes
  // to a single detector and does not travel up to its ancestors.
  tester.tap(tester.find("Inner"));
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(outer, 0);
  tester.tap(Point{5, 5});
  EXPECT_EQ(outer, 1);
  // Pressed on the button, released far away: nothing.
  const Point c = tester.rectOf(tester.find("Inner")).center();
  // (5, 5) is inside the outer detector, which has just taken a tap there. Its count staying at 1
  // shows that a release does not turn into a tap for a detector other than the one that was
  // pressed.
  tester.host().pointerDown(c);
  tester.host().pointerMove({5, 5});
  tester.host().pointerUp({5, 5});
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(outer, 1);
}

TEST(HitTest, ScaledChildIsHitWhereItIsDrawn) {
  WidgetTester tester({200, 200});
  int taps = 0;
  tester.pumpWidget(screenOf([&taps](BuildContext&) {
    // Layout puts the box at 75 to 125 on both axes, and doubling it about the centre (100, 100)
    // draws it from 50 to 150. The point (60, 60) is therefore hit only if the scale is applied to
    // hit testing too, while (20, 20) misses either way.
    return center(
        scale(2, sizedBox({.width = 50, .height = 50},
                          gestureDetector({.onTap = [&taps] { ++taps; }}, sizedBoxExpand()))));
  }));
  tester.tap(
      Point{60, 60});  // outside the 50-pixel box, inside its picture scaled twice about (100, 100)
  EXPECT_EQ(taps, 1);
  tester.tap(Point{20, 20});
  EXPECT_EQ(taps, 1);
}

// Holds the controller as a member, so the text does not depend on a single build and tests can
// read it through the reference that pumpWidget returns. The "Other" button is there as something
// to tap outside the field.
class FieldScreen : public Screen {
 public:
  WidgetPtr build(BuildContext&) override {
    return column({keyed("field", textField(controller, {.width = 200, .fontSize = 16})),
                   textButton("Other", [] {})},
                  {.main = MainAxisAlignment::center});
  }
  TextEditingController controller;
};

TEST(TextField, TypesAndEditsAtTheCursor) {
  WidgetTester tester({400, 300});
  auto& screen = tester.pumpWidget(std::make_unique<FieldScreen>());
  tester.sendText("ignored");  // nothing has focus yet
  EXPECT_EQ(screen.controller.text(), "");

  tester.tap(Finder::key("field"));
  EXPECT_TRUE(screen.controller.focused());
  tester.sendText("héllo");
  EXPECT_EQ(screen.controller.text(), "héllo");
  tester.sendKey(SDLK_BACKSPACE);
  EXPECT_EQ(screen.controller.text(), "héll");
  tester.sendKey(SDLK_HOME);
  tester.sendKey(SDLK_RIGHT);
  tester.sendKey(SDLK_RIGHT);  // past the two-byte é
  // The cursor counts bytes, not characters: "h" takes one and "é" two, so two steps to the right
  // end at 3.
  EXPECT_EQ(screen.controller.cursor(), 3u);
  tester.sendKey(SDLK_BACKSPACE);  // removes é whole
  EXPECT_EQ(screen.controller.text(), "hll");
  // The cursor stood at 1 after "é" went, so "e" lands between "h" and "l" and leaves the cursor
  // at 2. The Delete below then takes the "l" at index 2, turning "hell" into "hel".
  tester.sendText("e");
  EXPECT_EQ(screen.controller.text(), "hell");
  tester.sendKey(SDLK_DELETE);
  EXPECT_EQ(screen.controller.text(), "hel");
  tester.sendKey(SDLK_END);
  tester.sendText("p\n");  // a single line: the newline is dropped
  EXPECT_EQ(screen.controller.text(), "help");
  EXPECT_TRUE(tester.exists(Finder::key("field")));
}

TEST(TextField, PastesFromTheClipboardAndLosesFocusOnATapElsewhere) {
  WidgetTester tester({400, 300});
  auto& screen = tester.pumpWidget(std::make_unique<FieldScreen>());
  // The clipboard belongs to SDL and not to the tester, so the test sets it itself instead of
  // relying on what was there before.
  ASSERT_EQ(SDL_SetClipboardText("Jo"), 0) << SDL_GetError();
  // enterText also leaves the field focused with the cursor at the end, which is why the paste
  // needs no tap first and is appended after "Ann ".
  tester.enterText(Finder::key("field"), "Ann ");
  tester.sendKey(SDLK_v, KMOD_LCTRL);
  EXPECT_EQ(screen.controller.text(), "Ann Jo");
  tester.sendKey(SDLK_v);  // plain "v" key: the text arrives as text input, not as a paste
  EXPECT_EQ(screen.controller.text(), "Ann Jo");
  tester.tap(tester.find("Other"));
  EXPECT_FALSE(screen.controller.focused());
  tester.sendText("x");
  EXPECT_EQ(screen.controller.text(), "Ann Jo");
}

TEST(TextField, BackspaceDeleteAndArrowsStepOverWholeCharacters) {
  const std::string euro = "\xE2\x82\xAC", cjk = "\xE5\xB1\xB1", emoji = "\xF0\x9F\x98\x80";
  WidgetTester tester({400, 300});
  auto& screen = tester.pumpWidget(std::make_unique<FieldScreen>());
  tester.tap(Finder::key("field"));
  // The samples take three, three and four bytes. With the euro sign, "a€b€" loses its last
  // character, two steps left move the cursor from 5 to 4 to 1, and Delete leaves "ab". Typing the
  // sign again puts the cursor at 4, Right moves it to 5, and Backspace removes "b". A step of one
  // byte would split the character and fail here.
  for (const std::string& wide : {euro, cjk, emoji}) {
    SCOPED_TRACE(wide);
    tester.enterText(Finder::key("field"), "a" + wide + "b" + wide);
    tester.sendKey(SDLK_BACKSPACE);
    EXPECT_EQ(screen.controller.text(), "a" + wide + "b");
    tester.sendKey(SDLK_LEFT);
    tester.sendKey(SDLK_LEFT);
    EXPECT_EQ(screen.controller.cursor(), 1u);
    tester.sendKey(SDLK_DELETE);
    EXPECT_EQ(screen.controller.text(), "ab");
    tester.sendText(wide);
    tester.sendKey(SDLK_RIGHT);
    tester.sendKey(SDLK_BACKSPACE);
    EXPECT_EQ(screen.controller.text(), "a" + wide);
    tester.sendKey(SDLK_LEFT);
    EXPECT_EQ(screen.controller.cursor(), 1u);
  }
}

TEST(TextField, PastedBytesThatAreNotUtf8BecomeReplacementCharacters) {
  const std::string replacement = "\xEF\xBF\xBD";
  struct Paste {
    const char* what;
    std::string clipboard;
    // What the field must hold afterwards. The number of replacements depends on how the bytes
    // break: a cut euro sign is one valid beginning and gives one, while the three bytes of a
    // surrogate cannot start a character together and give three. Controls are dropped without a
    // replacement or a space, so an escape sequence loses its first byte and keeps its printable
    // rest.
    std::string kept;
  };
  // The clipboard is set through SDL, which takes any bytes; the field sees them as pasted.
  const Paste pastes[] = {
      {"a UTF-16 byte order mark",
       "\xFF\xFE"
       "Jo",
       replacement + replacement + "Jo"},
      {"a lone surrogate", "J\xED\xA0\x80o", "J" + replacement + replacement + replacement + "o"},
      {"a cut euro sign", "Jo\xE2\x82", "Jo" + replacement},
      {"line breaks and tabs", "J\r\no\t", "Jo"},
      {"an escape sequence", "\x1B[31mJo", "[31mJo"},
      {"C1 controls", "J\xC2\x85o\xC2\x9B", "Jo"},
      {"bidirectional overrides", "\xE2\x80\xAEJo\xE2\x81\xA6\xE2\x80\xAC", "Jo"},
  };
  WidgetTester tester({400, 300});
  auto& screen = tester.pumpWidget(std::make_unique<FieldScreen>());
  for (const Paste& p : pastes) {
    SCOPED_TRACE(p.what);
    ASSERT_EQ(SDL_SetClipboardText(p.clipboard.c_str()), 0) << SDL_GetError();
    // Clears what the previous case left and puts the focus in the field, so the text compared
    // below comes from this paste alone.
    tester.enterText(Finder::key("field"), "");
    tester.sendKey(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(screen.controller.text(), p.kept);
    // Typed text is held to the same rule.
    tester.enterText(Finder::key("field"), p.clipboard);
    EXPECT_EQ(screen.controller.text(), p.kept);
  }
  // Text set from code passes through the same filter as typed and pasted text. The literal is in
  // two pieces because a hex escape swallows the hex digits that follow it, and "A" is one.
  screen.controller.setText(
      "\xFF"
      "A\n");
  EXPECT_EQ(screen.controller.text(), replacement + "A");
}

TEST(TextField, FocusedOutlineIsThickerAndTheCursorBlinksOnTheClock) {
  WidgetTester tester({400, 300});
  auto& screen = tester.pumpWidget(std::make_unique<FieldScreen>());
  const Rect r = tester.rectOf(Finder::key("field"));
  const int x = int(r.x + r.width / 2), y = int(r.y + 1);  // the second row of the outline
  // Without focus the outline does not reach this second row in white; after the tap it does,
  // which is how one pixel tells the two thicknesses apart.
  EXPECT_NE(tester.pixelAt(x, y), colors::white);
  tester.tap(Finder::key("field"));
  EXPECT_EQ(tester.pixelAt(x, y), colors::white);

  // Cursor column: just right of the padding, in the middle of the line.
  const int cx = int(r.x + 12), cy = int(r.center().y);
  std::vector<bool> shown;
  // Each sample is taken before its pump, so the four fall at 0, 530, 1060 and 1590 ms after the
  // first look. The cursor must have changed state between neighbours, starting visible.
  for (int i = 0; i < 4; ++i) {
    shown.push_back(tester.pixelAt(cx, cy) == colors::white);
    tester.pump(530ms);
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
  (void)screen;
}

TEST(DragAndDrop, DropOnAnAcceptingTargetDeliversThePayload) {
  WidgetTester tester({400, 200});
  std::vector<std::string> events;
  // In the 400-pixel row the source spans x 0 to 50, the spacer takes 150, and the refusing target
  // spans 200 to 300 and the accepting one 300 to 400.
  tester.pumpWidget(screenOf([&events](BuildContext&) {
    return row(
        {keyed(
             "source",
             draggable({.payload = 3,
                        .feedback =
                            [] { return keyed("feedback", sizedBox({.width = 20, .height = 20})); },
                        .onDragStarted = [&events] { events.push_back("start"); },
                        .onDragEnd =
                            [&events](bool ok) {
                              events.push_back(ok ? "end:accepted" : "end:refused");
                            }},
                       sizedBox({.width = 50, .height = 50}))),
         spacer(),
         keyed(
             "refuses",
             dragTarget({.onWillAccept = [](int p) { return p != 3; },
                         .onAccept = [&events](const DragDetails&) { events.push_back("wrong"); }},
                        sizedBox({.width = 100, .height = 100}))),
         keyed("target", dragTarget({.onAccept =
                                         [&events](const DragDetails& d) {
                                           events.push_back("accept:" + std::to_string(d.payload));
                                         },
                                     .onMove =
                                         [&events](const DragDetails&, const Rect&) {
                                           // Repeated moves are folded into one entry, so the
                                           // expected list does not depend on how many the host
                                           // reports. Calling back() needs a non-empty list, which
                                           // holds because "start" is logged before a target hears
                                           // of the drag.
                                           if (events.back() != "move") events.push_back("move");
                                         },
                                     .onLeave = [&events](int) { events.push_back("leave"); }},
                                    sizedBox({.width = 100, .height = 100})))});
  }));
  const Point from = tester.rectOf(Finder::key("source")).center();
  const Point target = tester.rectOf(Finder::key("target")).center();
  tester.host().pointerDown(from);
  // Moving 30 pixels starts the drag while the pointer is over the spacer, so no target is
  // involved yet. The pump then lets a frame run with the drag in progress, and the source must
  // still be in the tree.
  tester.host().pointerMove({from.x + 30, from.y});
  tester.pump();
  EXPECT_TRUE(tester.exists(Finder::key("source")));
  tester.host().pointerMove(target);
  tester.host().pointerMove({target.x + 1, target.y});
  tester.host().pointerUp({target.x + 1, target.y});
  // The target receives the payload before the source learns the outcome, and an accepted drop
  // does not also report "leave".
  EXPECT_EQ(events, (std::vector<std::string>{"start", "move", "accept:3", "end:accepted"}));

  events.clear();
  // The path runs from x 25 to x 250 and ends short of the accepting target at 300, so no "move"
  // appears. The refusing target turns down payload 3, and the source still gets its end callback.
  tester.drag(from, tester.rectOf(Finder::key("refuses")).center());
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end:refused"}));
}

}  // namespace
}  // namespace qm::ui

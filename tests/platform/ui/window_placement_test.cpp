/*
 * Checks the two pure placement functions: restoredWindowFrame(), which gives back a remembered
 * window frame or nothing, and firstWindowFrame(), which works out a frame when there is none to
 * restore. Both tests run a table of named rectangles, and SCOPED_TRACE puts the case's name into
 * a failure. The second test takes its minimum from smallestWindowOn() first, because the minimum
 * has to shrink with a small display before the frame is computed. The 800 by 450 passed
 * throughout is the smallest window size.
 */
#include "platform/ui/window_placement.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace qm::ui {
namespace {

TEST(WindowPlacement, ARememberedWindowReturnsOnlyWhereADisplayStillHoldsAllOfIt) {
  const WindowRect laptop{0, 0, 1920, 1080};
  // Its origin is negative because it lies left of and above the laptop: it spans x from -2560 to
  // 0 and y from -360 to 1080.
  const WindowRect leftMonitor{-2560, -360, 2560, 1440};
  const WindowRect smallMonitor{1920, 0, 1024, 768};
  struct Case {
    const char* name;
    std::optional<WindowRect> remembered;
    std::vector<WindowRect> displays;
    bool restored;
  };
  // Edges count as inside, so a frame equal to the display is restored, while 641 + 1280 = 1921 is
  // one pixel too far. One display must hold the whole frame; two that cover it between them do
  // not count. In the last case x + width exceeds INT_MAX, so the edge cannot be summed in int.
  const std::vector<Case> cases = {
      {"nothing remembered", std::nullopt, {laptop}, false},
      {"inside the one display", WindowRect{100, 80, 1280, 720}, {laptop}, true},
      {"filling the display exactly", laptop, {laptop}, true},
      {"one pixel past its right edge", WindowRect{641, 0, 1280, 720}, {laptop}, false},
      {"one pixel above its top", WindowRect{0, -1, 1280, 720}, {laptop}, false},
      {"on a second display left of and above the first",
       WindowRect{-2000, -300, 1280, 720},
       {laptop, leftMonitor},
       true},
      {"that second display unplugged", WindowRect{-2000, -300, 1280, 720}, {laptop}, false},
      {"across two displays", WindowRect{1500, 100, 1280, 720}, {laptop, smallMonitor}, false},
      {"a display that has shrunk", WindowRect{1920, 0, 1280, 720}, {laptop, smallMonitor}, false},
      {"no display reported", WindowRect{100, 80, 1280, 720}, {}, false},
      {"smaller than the window may be", WindowRect{100, 80, 640, 360}, {laptop}, false},
      {"no size at all", WindowRect{100, 80, 0, 0}, {laptop}, false},
      {"at the ends of int",
       WindowRect{INT_MAX - 10, INT_MAX - 10, 1280, 720},
       {WindowRect{INT_MAX - 2000, INT_MAX - 2000, 2000, 2000}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<WindowRect> frame = restoredWindowFrame(c.remembered, c.displays, 800, 450);
    if (c.restored) {
      // A restored frame comes back unchanged, neither moved nor resized to fit.
      EXPECT_EQ(frame, c.remembered);
    } else {
      EXPECT_FALSE(frame.has_value());
    }
  }
}

TEST(WindowPlacement, TheFirstWindowOpensWhollyInsideTheDisplaysFreeArea) {
  struct Case {
    const char* name;
    WindowRect usable;  // the display less its task bars
    WindowRect expected;
  };
  // Centring halves the spare room and drops the fraction: on the 1366 by 741 area, x is 86 / 2 =
  // 43 and y is 27 + 21 / 2 = 37. On the 1000 by 1240 portrait area a 9:16 window would be about
  // 697 wide, so the 800 minimum wins and x is 200 / 2 = 100.
  const std::vector<Case> cases = {
      {"a full HD display: centred at its own size", {0, 0, 1920, 1040}, {320, 160, 1280, 720}},
      {"a display exactly that size", {0, 0, 1280, 720}, {0, 0, 1280, 720}},
      {"a laptop with a panel on top", {0, 27, 1366, 741}, {43, 37, 1280, 720}},
      {"a small laptop: the largest 16:9 window that fits", {0, 0, 1024, 576}, {0, 0, 1024, 576}},
      {"a netbook with a panel: kept 16:9", {0, 24, 1024, 576}, {0, 24, 1024, 576}},
      {"a portrait phone-like screen: upright, as tall as fits",
       {0, 0, 720, 1280},
       {0, 0, 720, 1280}},
      {"a portrait screen with a panel: no narrower than the window may be",
       {0, 40, 720, 1240},
       {0, 40, 720, 1240}},
      {"a wider portrait screen: upright, no narrower than the window may be",
       {0, 40, 1000, 1240},
       {100, 40, 800, 1240}},
      {"a second display left of the first", {-1024, 0, 1024, 600}, {-1024, 12, 1024, 576}},
      {"a display smaller than the window's smallest size: all of it",
       {0, 0, 640, 400},
       {0, 0, 640, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // On the 640 by 400 area the usual 800 by 450 minimum would not fit, so it is capped to the
    // area before it is handed on.
    const WindowRect smallest = smallestWindowOn(800, 450, c.usable);
    const WindowRect frame = firstWindowFrame(1280, 720, smallest.width, smallest.height, c.usable);
    EXPECT_EQ(frame, c.expected);
    EXPECT_TRUE(c.usable.contains(frame)) << "wholly inside the free area";
    EXPECT_LE(smallest.width, c.usable.width);
    EXPECT_LE(smallest.height, c.usable.height);
  }
  // Asked for less than the window's smallest size, it opens at that size.
  EXPECT_EQ(firstWindowFrame(640, 360, 800, 450, {0, 0, 1920, 1080}),
            (WindowRect{560, 315, 800, 450}));
  // A display that tells no size leaves the size asked for.
  EXPECT_EQ(firstWindowFrame(1280, 720, 800, 450, {0, 0, 0, 0}), (WindowRect{0, 0, 1280, 720}));
}

}  // namespace
}  // namespace qm::ui

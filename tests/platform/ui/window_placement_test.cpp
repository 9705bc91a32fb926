#include "platform/ui/window_placement.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace qm::ui {
namespace {

TEST(WindowPlacement, ARememberedWindowReturnsOnlyWhereADisplayStillHoldsAllOfIt) {
  const WindowRect laptop{0, 0, 1920, 1080};
  const WindowRect leftMonitor{-2560, -360, 2560, 1440};
  const WindowRect smallMonitor{1920, 0, 1024, 768};
  struct Case {
    const char* name;
    std::optional<WindowRect> remembered;
    std::vector<WindowRect> displays;
    bool restored;
  };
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
      EXPECT_EQ(frame, c.remembered);
    } else {
      EXPECT_FALSE(frame.has_value());
    }
  }
}

}  // namespace
}  // namespace qm::ui

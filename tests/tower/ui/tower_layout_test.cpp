#include <algorithm>
#include <cmath>
#include <string>

#include "tower_page_fixture.h"

namespace qm {
namespace {

// Where the parts of the screen lie in one window.
struct WindowCase {
  float width, height;
  ui::Rect panel;
  float areaHeight;
  float cell;
  float gridLeft;
  int groundTiles;
  float optionLeft;  // of the first block option's frame
};

void expectRect(const ui::Rect& actual, const ui::Rect& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.01) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.01) << what;
}

TEST_F(TowerPageTest, LayoutInBothOrientations) {
  const WindowCase cases[] = {
      // The landscape panel is 150 wide: the 108-pixel option frame keeps 21 pixels each side.
      {1280, 720, {1130, 0, 150, 720}, 672, 44.8f, 453, 24, 1151},
      {1920, 1080, {1770, 0, 150, 1080}, 1008, 67.2f, 717, 25, 1791},
      // Portrait: the ground strip (1280 / 15 high) and a 124-pixel panel under the tower area.
      {720, 1280, {0, 1156, 720, 124}, 1070.667f, 71.378f, 181.556f, 9, 24},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.width)) + "x" + std::to_string(int(c.height)));
    tester_.setWindowSize(c.width, c.height);
    // Column 0 is taller than the grid: it is drawn up to height 10 only.
    open(heights({12, 6, 0, 0, 0}), {{0, 1}, {6, 2}});

    expectRect(tester_.rectOf(ui::Finder::key("block-panel")), c.panel, "panel");
    // The drop target: full height, reaching a drag picture's side (three cells and the
    // picture's inset on both sides) past the five columns, within the area.
    const float reach = 3 * c.cell + 8, areaWidth = c.panel.x > 0 ? c.panel.x : c.width;
    const float targetLeft = std::max(0.f, c.gridLeft - reach);
    const float targetRight = std::min(areaWidth, c.gridLeft + 5 * c.cell + reach);
    expectRect(tester_.rectOf(ui::Finder::key("tower-drop")),
               {targetLeft, 0, targetRight - targetLeft, c.areaHeight}, "drop target");
    expectRect(tester_.rectOf(ui::Finder::key("tower-goal")),
               {c.gridLeft, c.areaHeight - 6 * c.cell, 5 * c.cell, 6 * c.cell}, "goal frame");
    expectRect(tester_.rectOf(ui::Finder::key("tower-built-0-10")),
               {c.gridLeft, c.areaHeight - 11 * c.cell, c.cell, c.cell}, "the top drawn cell");
    EXPECT_EQ(keysStartingWith("tower-built-0-").size(), 11u);
    EXPECT_EQ(keysStartingWith("tower-built-1-").size(), 6u);

    // The ground: whole tiles of the window's height / 15 filling the strip under the area.
    const ui::Rect ground = tester_.rectOf(ui::Finder::key("tower-ground"));
    const float groundWidth = c.panel.x > 0 ? c.panel.x : c.width;
    expectRect(ground, {0, c.areaHeight, groundWidth, c.height / 15}, "ground strip");
    std::size_t tiles = 0;
    for (const ui::Widget* w : tester_.findAll(ui::Finder::type("Image"))) {
      if (std::abs(w->rect().y - ground.y) < 0.01f &&
          std::abs(w->rect().height - ground.height) < 0.01f) {
        ++tiles;
        EXPECT_NEAR(w->rect().width, groundWidth / float(c.groundTiles), 0.01);
      }
    }
    EXPECT_EQ(tiles, std::size_t(c.groundTiles));

    expectRect(tester_.rectOf(ui::Finder::key("exit-button")), {12, 12, 48, 48}, "exit button");
    const ui::Rect option = tester_.rectOf(optionKey(0));
    expectRect(option, {c.optionLeft, c.panel.y + 8, 108, 108}, "first block option");
    const ui::Rect badgeBox = tester_.rectOf(ui::Finder::key("block-count-6"));
    const ui::Rect second = tester_.rectOf(optionKey(6));
    expectRect(badgeBox, {second.right() - 4 - 4 - 24, second.bottom() - 4 - 4 - 24, 24, 24},
               "count badge over the picture's lower right corner");
    EXPECT_EQ(badge(6), "2");
    tester_.setRoot(nullptr);
  }
}

TEST_F(TowerPageTest, ThePortraitRowScrollsByDraggingBetweenOptions) {
  tester_.setWindowSize(720, 1280);
  open(heights({0, 0, 0, 0, 0}), {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}});
  const float y = tester_.rectOf(ui::Finder::key("block-panel")).center().y;
  const float first = tester_.rectOf(optionKey(0)).x;
  // The gap between the first two options.
  tester_.drag({tester_.rectOf(optionKey(0)).right() + 20, y},
               {tester_.rectOf(optionKey(0)).right() - 130, y});
  tester_.pump();
  EXPECT_NEAR(tester_.rectOf(optionKey(0)).x, first - 150, 0.01);

  // As far as it goes: the last option's space ends at the rotate button's margin.
  tester_.drag({tester_.rectOf(optionKey(3)).right() + 20, y}, {0, y});
  tester_.pump();
  EXPECT_NEAR(tester_.rectOf(optionKey(6)).right() + 24, 720 - 48 - 8, 0.01);
  EXPECT_TRUE(tester_.exists(ui::Finder::key("rotate-button")));

  // A drag that starts on an option moves its block, not the row.
  const float before = tester_.rectOf(optionKey(5)).x;
  {
    ui::TestGesture drag = tester_.press(tester_.rectOf(optionKey(5)).center());
    drag.moveTo({tester_.rectOf(optionKey(5)).center().x - 200, y});
    drag.moveTo({360, 300});
    EXPECT_FALSE(proposalCells().empty());
    drag.moveTo({360, y});
  }
  EXPECT_NEAR(tester_.rectOf(optionKey(5)).x, before, 0.01);
}

TEST_F(TowerPageTest, ThePortraitRowScrollsTheKeyboardsFocusIntoSight) {
  tester_.setWindowSize(720, 1280);
  open(heights({0, 0, 0, 0, 0}), {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}});
  const ui::Rect row = tester_.rectOf(ui::Finder::key("block-scroller"));
  std::vector<std::string> walked;
  for (int tab = 0; tab < 12; ++tab) {
    tester_.sendKey(SDLK_TAB);
    tester_.pump();
    const ui::Widget* focused = tester_.focused();
    if (!focused || !focused->key.starts_with("block-option-")) continue;
    walked.push_back(focused->key);
    const ui::Rect option = focused->rect();
    EXPECT_GE(option.x, row.x) << focused->key;
    EXPECT_LE(option.right(), row.right()) << focused->key;
  }
  std::sort(walked.begin(), walked.end());
  walked.erase(std::unique(walked.begin(), walked.end()), walked.end());
  EXPECT_EQ(walked.size(), 7u) << "every option, those first out of sight too";
}

}  // namespace
}  // namespace qm

/*
 * Checks where layout puts widgets, mostly through a table of cases that share one parameterised
 * test. A case supplies a function that builds a tree and the rectangles expected for its keyed
 * widgets; the test pumps that tree into a 400 by 300 window and compares the rectangles found by
 * key. Separate tests follow for text, whose size depends on the font and is compared by ratio or
 * bound, and for resizing and scrolling, where the layout changes after the first pump.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "platform/ui/widget_tester.h"
#include "test_screens.h"

namespace qm::ui {
namespace {

using testing::screenOf;

// A box of a fixed size with a key, the unit of every layout case below.
WidgetPtr box(const std::string& key, float w, float h) {
  return keyed(key, sizedBox({.width = w, .height = h}));
}

// The rectangle is given as x, y, width and height in window coordinates, not relative to the
// parent. In the centred column, for example, "a" is expected at x 150 because (400 - 100) / 2 =
// 150.
struct Expected {
  std::string key;
  Rect rect;
};

// The tree is kept as a function, so it is built when the screen builds and not when the table is
// set up. The name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
struct LayoutCase {
  std::string name;
  std::function<WidgetPtr()> build;
  std::vector<Expected> expected;
};

// GoogleTest finds this through the namespace of LayoutCase and prints the name in its messages;
// without it the parameter would be shown as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, PlacesChildrenWhereExpected) {
  const LayoutCase& c = GetParam();
  WidgetTester tester({400, 300});
  // The lambda captures its own copy of the function, so the screen can build again without
  // referring to the test parameter.
  auto build = c.build;
  tester.pumpWidget(screenOf([build](BuildContext&) { return build(); }));
  for (const Expected& e : c.expected) {
    const Rect r = tester.rectOf(Finder::key(e.key));
    // The comparison allows for float rounding but not for a visible shift. Case, key and side go
    // into the message because one test checks many rectangles.
    EXPECT_FLOAT_EQ(r.x, e.rect.x) << c.name << " " << e.key << " x";
    EXPECT_FLOAT_EQ(r.y, e.rect.y) << c.name << " " << e.key << " y";
    EXPECT_FLOAT_EQ(r.width, e.rect.width) << c.name << " " << e.key << " width";
    EXPECT_FLOAT_EQ(r.height, e.rect.height) << c.name << " " << e.key << " height";
  }
}

// Window 400 × 300 everywhere.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTest,
    ::testing::Values(
        LayoutCase{"column_start",
                   [] { return column({box("a", 100, 50), box("b", 60, 20)}, {.cross = CrossAxisAlignment::start}); },
                   {{"a", {0, 0, 100, 50}}, {"b", {0, 50, 60, 20}}}},
        LayoutCase{"column_centered_both_ways",
                   [] { return column({box("a", 100, 50), box("b", 60, 20)}, {.main = MainAxisAlignment::center}); },
                   {{"a", {150, 115, 100, 50}}, {"b", {170, 165, 60, 20}}}},
        LayoutCase{"column_end_with_spacing",
                   [] {
                     // The content is 10 + 5 + 10 = 25 high, so it starts at 300 - 25 = 275 and
                     // the second box at 275 + 15 = 290. Aligned to the end across, both start at
                     // 400 - 10 = 390.
                     return column({box("a", 10, 10), box("b", 10, 10)},
                                   {.main = MainAxisAlignment::end, .cross = CrossAxisAlignment::end, .spacing = 5});
                   },
                   {{"a", {390, 275, 10, 10}}, {"b", {390, 290, 10, 10}}}},
        LayoutCase{"column_space_between",
                   [] { return column({box("a", 10, 10), box("b", 10, 10), box("c", 10, 10)},
                                      {.main = MainAxisAlignment::spaceBetween}); },
                   {{"a", {195, 0, 10, 10}}, {"b", {195, 145, 10, 10}}, {"c", {195, 290, 10, 10}}}},
        LayoutCase{"column_stretch",
                   [] { return column({box("a", 10, 10)}, {.cross = CrossAxisAlignment::stretch}); },
                   {{"a", {0, 0, 400, 10}}}},
        LayoutCase{"row_expanded_shares_by_flex",
                   [] {
                     // The fixed box leaves 300 of the 400 pixels, shared 1 to 2 as 100 and 200.
                     // The children set no width, so it comes from the flex share. Vertically they
                     // are centred at (300 - 10) / 2 = 145.
                     return row({box("fixed", 100, 10), expanded(keyed("one", sizedBox({.height = 10}))),
                                 expanded(keyed("two", sizedBox({.height = 10})), 2)});
                   },
                   {{"fixed", {0, 145, 100, 10}}, {"one", {100, 145, 100, 10}}, {"two", {200, 145, 200, 10}}}},
        LayoutCase{"row_spacer_pushes_apart",
                   [] { return row({box("l", 20, 20), spacer(), box("r", 30, 20)}); },
                   {{"l", {0, 140, 20, 20}}, {"r", {370, 140, 30, 20}}}},
        LayoutCase{"column_min_size_centered_in_center",
                   [] { return center(keyed("col", column({box("a", 40, 30), box("b", 80, 30)}, {.size = MainAxisSize::min}))); },
                   {{"col", {160, 120, 80, 60}}, {"a", {180, 120, 40, 30}}, {"b", {160, 150, 80, 30}}}},
        LayoutCase{"stack_alignment_and_positioned",
                   [] {
                     // The corner sits at 400 - 10 - 30 = 360 and 300 - 5 - 20 = 275, and its
                     // given 30 by 20 overrides the child's 1 by 1. The band has left and right
                     // but no width, so it stretches to 400 - 20 = 380 and keeps its own height of
                     // 8. The base is not positioned and follows the stack's alignment.
                     return stack({box("base", 200, 100),
                                   positioned({.right = 10, .bottom = 5, .width = 30, .height = 20}, box("corner", 1, 1)),
                                   positioned({.left = 10, .top = 10, .right = 10}, box("band", 1, 8))},
                                  {.alignment = Alignment::center()});
                   },
                   // A loose stack as big as its largest child, under the window's tight constraints.
                   {{"base", {100, 100, 200, 100}}, {"corner", {360, 275, 30, 20}}, {"band", {10, 10, 380, 8}}}},
        LayoutCase{"align_bottom_right_with_padding",
                   [] { return padding(EdgeInsets::all(10), align(Alignment::bottomRight(), box("a", 50, 40))); },
                   {{"a", {340, 250, 50, 40}}}},
        LayoutCase{"wrap_breaks_runs",
                   [] {
                     // "a" and "b" with their gap take 210 of the 250 pixels, and "c" would need
                     // 320, so it starts a new run. That run begins at 35: the height of the
                     // tallest box in the first, 30, plus the run spacing of 5.
                     return align(Alignment::topLeft(),
                                  sizedBox({.width = 250}, wrap({box("a", 100, 20), box("b", 100, 30), box("c", 100, 20)},
                                                                {.spacing = 10, .runSpacing = 5})));
                   },
                   {{"a", {0, 0, 100, 20}}, {"b", {110, 0, 100, 30}}, {"c", {0, 35, 100, 20}}}},
        LayoutCase{"grid_columns_and_aspect",
                   [] {
                     // Two gaps of 5 leave 300 pixels for three columns, so a cell is 100 wide
                     // and, at an aspect of 2, 50 high. "c" starts at 2 × 105 = 210, and "d" opens
                     // the second row at 50 + 10 = 60. The cell size overrides the boxes' own 1 by
                     // 1.
                     return align(Alignment::topLeft(), sizedBox({.width = 310}, grid({box("a", 1, 1), box("b", 1, 1),
                                                                                      box("c", 1, 1), box("d", 1, 1)},
                                                                                     {.columns = 3, .childAspectRatio = 2,
                                                                                      .spacing = 5, .runSpacing = 10})));
                   },
                   {{"a", {0, 0, 100, 50}}, {"c", {210, 0, 100, 50}}, {"d", {0, 60, 100, 50}}}},
        LayoutCase{"constrained_box_max_width",
                   [] { return center(constrainedBox({.maxWidth = 120}, box("a", 500, 10))); },
                   {{"a", {140, 145, 120, 10}}}},
        LayoutCase{"aspect_ratio_in_bounded_box",
                   [] { return center(sizedBox({.width = 200, .height = 200}, center(keyed("r", aspectRatio(2, sizedBox({})))))); },
                   {{"r", {100, 100, 200, 100}}}},
        LayoutCase{"fractionally_sized_box",
                   [] { return fractionallySizedBox({.widthFactor = 0.5f, .heightFactor = 0.25f}, box("f", 1, 1)); },
                   {{"f", {100, 112.5f, 200, 75}}}},
        LayoutCase{"container_margin_padding_size",
                   [] {
                     // The child's offset is margin plus padding: 8 + 10 = 18 across and 8 + 5 =
                     // 13 down. It keeps its 20 by 20 because the container aligns it instead of
                     // stretching it.
                     return align(Alignment::topLeft(),
                                  container({.width = 100, .height = 60, .margin = EdgeInsets::all(8),
                                             .padding = EdgeInsets::symmetric(10, 5),
                                             .alignment = Alignment::topLeft(), .decoration = {.color = colors::red}},
                                            box("inner", 20, 20)));
                   },
                   {{"inner", {18, 13, 20, 20}}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(Layout, TextWrapsAtMaxWidthAndShrinksToFit) {
  WidgetTester tester({400, 300});
  tester.pumpWidget(screenOf([](BuildContext&) {
    // The top-left alignment and the column's start alignment let the texts keep their own width,
    // so the rectangles measure the text and not the window.
    return align(Alignment::topLeft(),
                 column({keyed("one", text("short")),
                         keyed("wrapped", text("a few words that wrap", {.maxWidth = 50})),
                         sizedBox({.width = 60},
                                  keyed("fit", text("a long title here",
                                                    {.size = 28, .fit = TextFit::scaleDown})))},
                        {.cross = CrossAxisAlignment::start, .size = MainAxisSize::min}));
  }));
  const Rect one = tester.rectOf(Finder::key("one"));
  const Rect wrapped = tester.rectOf(Finder::key("wrapped"));
  EXPECT_LE(wrapped.width, 50);
  // Font metrics are not fixed here, so heights are compared with the one-line text. A factor of
  // 2.5 separates three lines from two and leaves room for rounding.
  EXPECT_GE(wrapped.height, 2.5f * one.height) << "three or more lines";
  const Rect fit = tester.rectOf(Finder::key("fit"));
  EXPECT_LE(fit.width, 60);
  // At size 28 the title does not fit in 60 pixels. A height below two normal lines shows that it
  // was scaled down and not wrapped.
  EXPECT_LT(fit.height, one.height * 2) << "one line, shrunk";
}

TEST(Layout, MultiLineTextHasOneLinePerNewline) {
  WidgetTester tester({400, 300});
  tester.pumpWidget(screenOf([](BuildContext&) {
    return align(Alignment::topLeft(),
                 column({keyed("one", text("Stop")), keyed("two", text("Stop\nReduce"))},
                        {.size = MainAxisSize::min}));
  }));
  // Both texts use the same default style, so the second must be exactly two line heights, with
  // nothing added between the lines.
  EXPECT_FLOAT_EQ(tester.rectOf(Finder::key("two")).height,
                  2 * tester.rectOf(Finder::key("one")).height);
}

TEST(Layout, ResizingRebuildsWithTheNewSize) {
  WidgetTester tester({400, 300});
  tester.pumpWidget(screenOf([](BuildContext& context) {
    return text(context.isLandscape() ? "landscape" : "portrait");
  }));
  EXPECT_TRUE(tester.exists("landscape"));
  // 400 by 300 is landscape and 300 by 500 portrait. No pump follows, so the resize alone must run
  // the builder again and replace the old text.
  tester.setWindowSize(300, 500);
  EXPECT_TRUE(tester.exists("portrait"));
  EXPECT_FALSE(tester.exists("landscape"));
}

TEST(Layout, ScrollViewScrollsByWheelAndDragWithinItsContent) {
  WidgetTester tester({200, 100});
  tester.pumpWidget(screenOf([](BuildContext&) {
    return scrollView(
        column({box("top", 200, 150), box("bottom", 200, 150)}, {.size = MainAxisSize::min}));
  }));
  // The content is 300 high in a window of 100, so the offset can run from 0 to 200. rectOf
  // reports a position even for a box scrolled out of view, which lets the offset be read as 150
  // minus y.
  EXPECT_FLOAT_EQ(tester.rectOf(Finder::key("bottom")).y, 150);
  tester.wheel({100, 50}, 1);  // one notch towards the user: 48 pixels down the content
  EXPECT_FLOAT_EQ(tester.rectOf(Finder::key("bottom")).y, 150 - 48);
  // The full 80 pixels must count, including the first stretch before the movement is recognised
  // as a drag. The offset goes from 48 to 128.
  tester.drag({100, 90}, {100, 10}, 4);  // 80 pixels up
  EXPECT_FLOAT_EQ(tester.rectOf(Finder::key("bottom")).y, 150 - 48 - 80);
  // Another 95 pixels would make the offset 223; held at 200, it puts the lower box at 150 - 200 =
  // -50.
  tester.drag({100, 95}, {100, 0}, 4);  // clamped at the end of the content (offset 200)
  EXPECT_FLOAT_EQ(tester.rectOf(Finder::key("bottom")).y, -50);
  // A hundred notches the other way go far past the start, so this checks the clamp at offset 0.
  tester.wheel({100, 50}, -100);
  EXPECT_FLOAT_EQ(tester.rectOf(Finder::key("top")).y, 0);
}

}  // namespace
}  // namespace qm::ui

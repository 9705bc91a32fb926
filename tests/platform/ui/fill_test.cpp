/*
 * Paints shapes on a 200 by 120 window and reads the pixels back to check colour mixing and exact
 * edges. Each drawing is a custom painter that first covers its whole area in blue, so no case
 * sees what an earlier one left. The first test samples chosen pixels inside and just outside
 * translucent fills. The second compares whole images, using an opaque outline as the map of where
 * a translucent one must show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/resources.h"
#include "platform/ui/ui.h"
#include "platform/ui/widget_tester.h"
#include "test_screens.h"

namespace qm::ui {
namespace {

constexpr Color kBlue{0, 0, 255};
// Red at 40 % over blue.
constexpr Color kRedGlass{255, 0, 0, 102};
// Alpha 102 of 255 is 0.4, so red is 0.4 * 255 = 102 and blue is 0.6 * 255 = 153.
constexpr Color kMixed{102, 0, 153};

std::string describe(Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Allows two steps per channel for rounding in the blend. Alpha is not compared.
bool near(Color a, Color b) {
  return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

struct FillCase {
  const char* name;
  std::function<void(Canvas&)> paint;
  std::vector<SDL_Point> mixed;       // window pixels that must show red over blue
  std::vector<SDL_Point> background;  // and pixels that must stay blue
};

// Small translucent areas are filled; large ones are copied from a texture of their colour, in
// bands of rows. Either way the colour mixes by its alpha, and nothing spills out of the area.
TEST(CanvasFill, TranslucentAreasMixByTheirAlphaWhateverTheirSize) {
  // Areas include their first row and column and exclude the end: x 10 with width 20 covers 10 to
  // 29, so 29 must be mixed and 30 must stay blue. The cases probe such pairs on both sides of an
  // edge.
  const FillCase cases[] = {
      {"a small rectangle",
       [](Canvas& c) {
         c.fillRect({10, 10, 20, 20}, kRedGlass);
       },
       {{10, 10}, {29, 29}},
       {{9, 10}, {30, 29}, {10, 30}}},
      {"a large rectangle, taller than a band",
       [](Canvas& c) {
         c.fillRect({10, 10, 150, 100}, kRedGlass);
       },
       {{10, 10}, {159, 10}, {20, 80}, {159, 109}},
       {{9, 50}, {160, 50}, {50, 110}}},
      {"a large disc",
       [](Canvas& c) {
         // The disc spans 50 to 149 across and 10 to 109 down. The background points (55, 15) and
         // (145, 105) lie inside that square but about 64 pixels from the centre, so filling the
         // square would fail.
         c.fillCircle({100, 60}, 50, kRedGlass);
       },
       {{100, 60}, {100, 12}, {52, 60}, {147, 60}},
       {{55, 15}, {145, 105}, {100, 111}}},
      {"the canvas opacity and the colour's alpha together",
       [](Canvas& c) {
         // Half of alpha 204 is 102, so this case must give the same mix as the others.
         c.pushOpacity(0.5f);
         c.fillRect({10, 10, 150, 100}, Color{255, 0, 0, 204});
         c.popOpacity();
       },
       {{10, 10}, {159, 109}},
       {{160, 50}}},
      {"inside a clip only",
       [](Canvas& c) {
         c.pushClip({0, 0, 60, 50});
         c.fillRect({10, 10, 150, 100}, kRedGlass);
         c.popClip();
       },
       {{59, 49}},
       {{60, 40}, {40, 50}}},
      {"a narrow area and then a wider one of the same colour",
       [](Canvas& c) {
         // The narrow area ends at x 39 and the wide one starts at 50, so the gap between them
         // must stay blue.
         c.fillRect({10, 10, 30, 100}, kRedGlass);
         c.fillRect({50, 10, 140, 100}, kRedGlass);
       },
       {{39, 109}, {50, 10}, {189, 109}},
       {{40, 50}, {49, 50}, {190, 50}}},
  };
  WidgetTester tester({200, 120});
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    tester.pumpWidget(testing::screenOf([&c](BuildContext&) {
      return customPaint({.painter = [&c](Canvas& canvas, const Rect& r) {
        canvas.fillRect(r, kBlue);
        c.paint(canvas);
      }});
    }));
    tester.paint();
    for (const SDL_Point p : c.mixed) {
      const Color got = tester.pixelAt(p.x, p.y);
      EXPECT_TRUE(near(got, kMixed)) << "at " << p.x << "," << p.y << " got " << describe(got);
    }
    for (const SDL_Point p : c.background) {
      // Compared exactly, unlike the mixed pixels: where nothing is blended there is no rounding
      // to allow for.
      EXPECT_EQ(tester.pixelAt(p.x, p.y), kBlue) << "at " << p.x << "," << p.y;
    }
  }
}

// An outline is the rounded rectangle less the one inside it, every pixel once: opaque, it shows
// exactly what filling the outer shape and then the inner one shows; translucent, each of its
// pixels mixes once.
TEST(CanvasFill, OutlinesAreTheShapeLessTheOneInsideItEachPixelOnce) {
  struct OutlineCase {
    const char* name;
    Rect box;
    float radius;
    float width;
  } const cases[] = {
      {"a disc's ring", {40, 10, 100, 100}, 50, 6},
      {"a rounded strip", {10, 20, 180, 40}, 14, 3},
      {"square corners", {20, 20, 120, 70}, 0, 2},
      {"a thick outline of a small box", {30, 30, 24, 16}, 6, 9},
  };
  WidgetTester tester({200, 120});
  // The painter holds paint by reference, and the callers pass temporaries that live only until
  // the call ends, so the pixels are read before returning.
  const auto draw = [&tester](const std::function<void(Canvas&)>& paint) {
    tester.pumpWidget(testing::screenOf([&paint](BuildContext&) {
      return customPaint({.painter = [&paint](Canvas& canvas, const Rect& r) {
        canvas.fillRect(r, kBlue);
        paint(canvas);
      }});
    }));
    return tester.pixels();
  };
  constexpr Color kRed{255, 0, 0};
  for (const OutlineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Color> stroked =
        draw([&c](Canvas& canvas) { canvas.strokeRoundedRect(c.box, c.radius, c.width, kRed); });
    const std::vector<Color> filled = draw([&c](Canvas& canvas) {
      canvas.fillRoundedRect(c.box, c.radius, kRed);
      // The ring's inner shape is {46, 16, 88, 88} with radius 44. For the thick outline the
      // height becomes 16 - 18 = -2, so there is no inner shape and the whole box stays red.
      const Rect in{c.box.x + c.width, c.box.y + c.width, c.box.width - 2 * c.width,
                    c.box.height - 2 * c.width};
      if (!in.empty()) canvas.fillRoundedRect(in, std::max(0.f, c.radius - c.width), kBlue);
    });
    const std::vector<Color> glass = draw(
        [&c](Canvas& canvas) { canvas.strokeRoundedRect(c.box, c.radius, c.width, kRedGlass); });
    int ring = 0, wrong = 0, unmixed = 0;
    for (std::size_t i = 0; i < stroked.size(); ++i) {
      wrong += stroked[i] != filled[i];
      if (stroked[i] == kRed) {
        ++ring;
        // A pixel painted twice would be 64 % red, about (163, 0, 92), far outside the tolerance.
        unmixed += !near(glass[i], kMixed);
      } else {
        unmixed += glass[i] != kBlue;
      }
    }
    // Without this, an outline that drew nothing would leave the translucent check with no ring
    // pixels to test.
    EXPECT_GT(ring, 0);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(unmixed, 0);
  }
}

}  // namespace
}  // namespace qm::ui

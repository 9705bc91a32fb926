#include "platform/core/paint.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// The two alpha operations differ only on a colour that is already translucent: a fade multiplies,
// a new alpha replaces. Both keep the colour's channels and clamp to 0..1.
TEST(Color, WithOpacityMultipliesTheAlphaAndWithAlphaReplacesIt) {
  struct Case {
    const char* what;
    Color colour;
    double x;
    std::uint8_t faded;     // withOpacity(x)
    std::uint8_t replaced;  // withAlpha(x)
  };
  const Case cases[] = {
      {"opaque: both the same", Color{10, 20, 30}, 0.5, 128, 128},
      {"half transparent, halved", Color{10, 20, 30, 128}, 0.5, 64, 128},
      {"translucent, fully opaque asked", Color{10, 20, 30, 100}, 1, 100, 255},
      {"translucent, zero", Color{10, 20, 30, 100}, 0, 0, 0},
      {"above one clamps", Color{10, 20, 30, 100}, 1.5, 100, 255},
      {"below zero clamps", Color{10, 20, 30, 100}, -0.5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.colour.withOpacity(c.x), (Color{10, 20, 30, c.faded}));
    EXPECT_EQ(c.colour.withAlpha(float(c.x)), (Color{10, 20, 30, c.replaced}));
  }
}

TEST(Color, ArgbReadsAlphaFirstAndWhiteModulatesNothing) {
  const Color c = Color::argb(0x80112233);
  EXPECT_EQ(c, (Color{0x11, 0x22, 0x33, 0x80}));
  EXPECT_EQ(c.modulated(colors::white), c);
  EXPECT_EQ(c.modulated(colors::transparent), colors::transparent);
  EXPECT_EQ(colors::white.modulated(Color{255, 0, 128, 51}), (Color{255, 0, 128, 51}));
}

TEST(Flip, TwoMirrorsUndoEachOther) {
  EXPECT_EQ(Flip::none ^ Flip::none, Flip::none);
  EXPECT_EQ(Flip::none ^ Flip::horizontal, Flip::horizontal);
  EXPECT_EQ(Flip::horizontal ^ Flip::none, Flip::horizontal);
  EXPECT_EQ(Flip::horizontal ^ Flip::horizontal, Flip::none);
}

}  // namespace
}  // namespace qm

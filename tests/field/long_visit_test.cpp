// A whole field visit of ten minutes of game time, stepped frame by frame: the field must not
// grow while it runs.
#include <gtest/gtest.h>

#include "field_fixture.h"
#include "platform/engine/particle_burst.h"

namespace qm::field {
namespace {

using engine::KeyCode;

// Every component of the tree under `c`, `c` included.
int countComponents(const engine::Component& c) {
  int n = 1;
  for (const auto& child : c.children()) n += countComponents(*child);
  return n;
}

TEST_F(FieldTest, TenMinutesOfWalkingStayWithinTheTileAndComponentBounds) {
  open({1280, 720});
  // Components other than tiles. A frame of no length first lets the tiles added or removed
  // after the last frame join or leave.
  auto otherComponents = [this] {
    game().step(0);
    settle();
    return countComponents(game()) - tiles().shownTileCount();
  };
  const int atStart = otherComponents();
  // The widest window of a 1280 × 720 view with tiles of 90: 18 columns by 12 rows.
  constexpr int kMostTiles = 18 * 12;
  // The arrows in turn, with a rest between; each leg is long enough to cross the whole area.
  const KeyCode walk[] = {KeyCode::arrowRight, KeyCode::arrowDown, KeyCode::arrowLeft,
                          KeyCode::arrowUp,    KeyCode::arrowLeft, KeyCode::arrowDown,
                          KeyCode::arrowRight, KeyCode::arrowUp};
  const int framesPerLeg = 17 * 60;
  const int restFrames = 60;
  int most = 0;
  int leg = 0;
  double lowest = 1;
  engine::Vec2 least{1e9, 1e9};
  engine::Vec2 greatest{-1e9, -1e9};
  for (int frame = 0; frame < 36000; ++frame) {
    const int inLeg = frame % (framesPerLeg + restFrames);
    if (inLeg == 0) press(walk[leg++ % 8]);
    if (inLeg == framesPerLeg) release(walk[(leg - 1) % 8]);
    // A bite every seven seconds: a red flash and a burst of drops, which must not pile up.
    if (frame % 420 == 0) send(game::Damage{0.001});
    step();
    most = std::max(most, tiles().shownTileCount());
    ASSERT_LE(tiles().shownTileCount(), kMostTiles) << "frame " << frame;
    lowest = std::min(lowest, state().health);
    const engine::Vec2 at = player().position;
    least = {std::min(least.x, at.x), std::min(least.y, at.y)};
    greatest = {std::max(greatest.x, at.x), std::max(greatest.y, at.y)};
  }
  EXPECT_NEAR(game().elapsed(), 600, 1e-6);
  EXPECT_GE(most, 17 * 10);
  // Nothing is left over from the walk: every flash and burst is gone.
  EXPECT_EQ(otherComponents(), atStart);
  EXPECT_EQ(player().effectiveTint(), engine::colors::white);
  EXPECT_EQ(player().findChild<engine::ParticleBurst>(), nullptr);
  EXPECT_EQ(game().collisions().hitboxCount(), 1u);  // the player's; the stand-ins have none
  EXPECT_LT(lowest, 1);
  // The player reached every edge of the area, and never passed one.
  EXPECT_EQ(least, (engine::Vec2{0, 0}));
  EXPECT_EQ(greatest, (engine::Vec2{3150, 3150}));
}

}  // namespace
}  // namespace qm::field

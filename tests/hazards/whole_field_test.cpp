// The field as the game plays it, every piece real, on the hardest difficulty.
#include <gtest/gtest.h>

#include <algorithm>

#include "field/dead_listener.h"
#include "field/indicator_manager.h"
#include "field/portal_component.h"
#include "hazard_fixture.h"
#include "hazards/hazard_pieces.h"
#include "hazards/zombie_component.h"

namespace qm::hazards {
namespace {

using engine::KeyCode;

TEST_F(HazardTest, AToughFieldKeepsItsZombieCountTrueForAMinuteOfWalking) {
  field::GameState first = visit(Difficulty::tough);
  first.health = 1000;  // so the dead check does not stop the field
  open(kView, first, completeFieldPieces());
  ASSERT_NE(game().indicators(), nullptr);
  ASSERT_NE(game().provider()->findChild<field::DeadListener>(), nullptr);
  ASSERT_NE(game().provider()->findChild<field::PortalComponent>(), nullptr);
  const KeyCode walk[] = {KeyCode::arrowRight, KeyCode::arrowDown, KeyCode::arrowLeft,
                          KeyCode::arrowUp};
  std::size_t most = 0;
  int despawns = 0;
  int lastCount = 0;
  // A walk of legs of `legFrames` each, checking after every frame that the spawner's count is
  // the number of zombies alive.
  auto walkFor = [&](int frames, int legFrames) {
    for (int frame = 0; frame < frames; ++frame) {
      if (frame % legFrames == 0) {
        game().releaseAllKeys();
        press(walk[frame / legFrames % 4]);
      }
      step();
      const std::size_t zombies = childrenOf<ZombieComponent>(spawner()).size();
      ASSERT_EQ(static_cast<std::size_t>(spawner().zombieCount()), zombies) << "frame " << frame;
      ASSERT_LE(zombies, 41u);
      most = std::max(most, zombies);
      if (spawner().zombieCount() < lastCount) ++despawns;
      lastCount = spawner().zombieCount();
    }
  };
  // A minute round a small square, two seconds a side: the zombies keep up and gather to the
  // cap plus one.
  walkFor(3600, 120);
  EXPECT_EQ(most, 41u);
  // Half a minute of long legs: the zombies fall behind, despawn, and new ones come.
  walkFor(1800, 480);
  EXPECT_GT(despawns, 0);
  EXPECT_LT(state().health, 1000);
  EXPECT_FALSE(game().paused());
}

}  // namespace
}  // namespace qm::hazards

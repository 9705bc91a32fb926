// The arrows at the edge of the view: where they stand and how they turn, and which targets get
// one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "field/building_block_component.h"
#include "field/indicator_component.h"
#include "field/indicator_manager.h"
#include "field/portal_component.h"
#include "field_fixture.h"

namespace qm::field {
namespace {

using engine::Vec2;
using std::numbers::pi;

constexpr Vec2 kView{1280, 720};

TEST(ArrowPlacement, AnArrowStands32PixelsInsideTheEdgeItsDirectionCrosses) {
  const double theta = std::atan(16.0 / 9);
  const Vec2 c{1000, 800};
  struct Row {
    const char* what;
    Vec2 target;
    Vec2 offset;
    double angle;
  };
  const std::vector<Row> rows = {
      {"straight right", c + Vec2{900, 0}, {608, 0}, pi / 2},
      {"straight below", c + Vec2{0, 500}, {0, 328}, pi},
      {"straight above", c + Vec2{0, -500}, {0, -328}, 2 * pi},
      {"straight left", c + Vec2{-900, 0}, {-608, 0}, 3 * pi / 2},
      {"up and right at 45°, through the top", c + Vec2{1000, -1000}, {328, -328}, pi / 4},
      {"right and a little down", c + Vec2{1000, 100}, {608, 60.8}, pi - std::atan(10.0)},
      {"down and left at 45°, through the bottom", c + Vec2{-700, 700}, {-328, 328}, 5 * pi / 4},
      {"left and a little up", c + Vec2{-1000, -100}, {-608, -60.8}, 2 * pi - std::atan(10.0)},
      {"towards the top-right corner, through the right",
       c + Vec2{640, -359},
       {608, -341.05},
       std::atan(640.0 / 359)},
  };
  for (const Row& row : rows) {
    const ArrowPlacement at = IndicatorComponent::placement(row.target, c, kView, theta);
    EXPECT_NEAR(at.position.x, c.x + row.offset.x, 0.01) << row.what;
    EXPECT_NEAR(at.position.y, c.y + row.offset.y, 0.01) << row.what;
    EXPECT_NEAR(at.angle, row.angle, 1e-12) << row.what;
  }
}

TEST(ArrowPlacement, ArrowsStayClearOfTheHealthBarsRowAtEverySize) {
  // The views the field gets at 1280 × 720, 1920 × 1080 and 1366 × 768 (all 1280 × 720 logical
  // pixels), a window of 1000 × 700 and a portrait 720 × 1280; the health bar's row reaches
  // 102.5 pixels down in each (24 + the bar's 62.5 + a 16 gap).
  constexpr double kRowBottom = 102.5;
  for (const Vec2 view : {Vec2{1280, 720}, Vec2{1000, 700}, Vec2{720, 1280}, Vec2{800, 450}}) {
    const double side = 128 * std::min(view.x, view.y) / 960;  // the arrow's size, v128
    const Vec2 c{2000, 2000};
    for (int degrees = 0; degrees < 360; degrees += 3) {
      SCOPED_TRACE(std::to_string(int(view.x)) + " x " + std::to_string(int(view.y)) + ", " +
                   std::to_string(degrees) + " degrees");
      const double a = degrees * pi / 180;
      const Vec2 target = c + Vec2{3000 * std::sin(a), -3000 * std::cos(a)};
      const ArrowPlacement at =
          IndicatorComponent::placementBelow(target, c, view, kRowBottom, side);
      const double top = at.position.y - side / 2 - (c.y - view.y / 2);
      EXPECT_GE(top, kRowBottom - 1e-9) << "reaches into the health bar's row";
      EXPECT_LE(at.position.y - c.y, view.y / 2) << "below the view";
      // It still points at its target, from where it stands.
      const Vec2 d = target - at.position;
      const double pointing = std::atan2(d.x, -d.y);
      EXPECT_LT(std::abs(std::remainder(pointing - at.angle, 2 * pi)), 0.1);
    }
  }
}

class ArrowTest : public FieldTest {
 protected:
  void openWith(std::initializer_list<allGoods> owned) {
    GameContent content("Job");
    for (allGoods g : owned) content.goods = content.goods.with(g, true);
    open(kView, GameState::forVisit(content, kView), standardPieces());
    step();
  }
  IndicatorManager& arrows() { return *game().indicators(); }
  PortalComponent& portal() { return *game().provider()->findChild<PortalComponent>(); }
  bool hasArrow(const Indicatable& target) {
    return arrows().arrowFor(target.globalKey) != nullptr;
  }
  int arrowsInWorld() {
    int n = 0;
    for (const auto& child : game().world().children()) {
      if (dynamic_cast<IndicatorComponent*>(child.get())) ++n;
    }
    return n;
  }
  std::vector<BuildingBlockComponent*> blocks() {
    std::vector<BuildingBlockComponent*> found;
    for (const auto& child : game().provider()->children()) {
      if (auto* b = dynamic_cast<BuildingBlockComponent*>(child.get())) found.push_back(b);
    }
    return found;
  }
};

TEST_F(ArrowTest, ThePortalsArrowComesWithinTenFramesOfLeavingTheViewAndGoesAsSoonAfterItsReturn) {
  openWith({});
  step(20);
  ASSERT_FALSE(hasArrow(portal()));  // the player starts just above it
  const Vec2 start = player().position;

  // The camera follows in the frame after the jump; the next check comes at most ten frames
  // later.
  player().position = {1575, 1000};
  step(11);
  ASSERT_TRUE(hasArrow(portal()));
  // The arrow stands at the bottom edge, pointing down at the portal.
  step();
  IndicatorComponent& arrow = *arrows().arrowFor(portal().globalKey);
  const ArrowPlacement expected = IndicatorComponent::placement(
      portal().position, game().camPosition(), kView, std::atan(1280.0 / 720));
  EXPECT_EQ(arrow.position, expected.position);
  EXPECT_EQ(arrow.angle, expected.angle);
  EXPECT_NEAR(arrow.position.y, game().camPosition().y + 328, 1e-9);
  EXPECT_EQ(arrow.size, (Vec2{96, 96}));
  EXPECT_EQ(arrow.parent(), &game().world());

  player().position = start;
  step(11);
  EXPECT_FALSE(hasArrow(portal()));
  EXPECT_EQ(arrowsInWorld(), 0);
}

TEST_F(ArrowTest, BlocksGetArrowsOnlyWithThePhone) {
  for (bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "with the Phone" : "without the Phone");
    if (phone) {
      openWith({allGoods::Phone});
    } else {
      openWith({});
    }
    // From the top-left corner of the field most blocks are off screen, and so is the portal.
    player().position = {0, 0};
    int offScreen = 0;
    step(11);
    for (int frame = 0; frame < 40; ++frame) {
      step();
      if (frame % 10 != 9) continue;
      EXPECT_TRUE(hasArrow(portal()));
      for (BuildingBlockComponent* block : blocks()) {
        const bool seen = isInView(*block, block->position);
        if (!seen) ++offScreen;
        EXPECT_EQ(hasArrow(*block), phone && !seen);
      }
    }
    EXPECT_GT(offScreen, 0);
  }
}

TEST_F(ArrowTest, APickedBlockLeavesTheTargetsAndItsArrowStaysWithTheField) {
  openWith({allGoods::Phone});
  player().position = {0, 0};
  step(11);
  BuildingBlockComponent* block = blocks().back();
  ASSERT_TRUE(hasArrow(*block));
  IndicatorComponent* arrow = arrows().arrowFor(block->globalKey);
  const Vec2 lastSeen = block->position;
  const IndicatorKey key = block->globalKey;
  const int arrowCount = arrowsInWorld();
  auto blocksInBag = [this] {
    int n = 0;
    for (const auto& [slot, item] : state().items) n += item.building() ? 1 : 0;
    return n;
  };
  const int inBag = blocksInBag();

  // The player jumps onto it and it goes into the bag, then he goes back to the corner.
  player().position = block->position;
  step(2);
  ASSERT_EQ(blocksInBag(), inBag + 1);
  for (Indicatable* target : arrows().targets()) EXPECT_NE(target->globalKey, key);
  player().position = {0, 0};
  step(30);
  EXPECT_EQ(arrowsInWorld(), arrowCount);
  EXPECT_TRUE(arrow->isMounted());
  EXPECT_EQ(arrow->target(), nullptr);
  // It still points where the block lay.
  const ArrowPlacement expected =
      IndicatorComponent::placement(lastSeen, game().camPosition(), kView, std::atan(1280.0 / 720));
  EXPECT_EQ(arrow->position, expected.position);
}

TEST_F(ArrowTest, ATargetThatLeavesTheWorldUnannouncedIsForgottenAndItsArrowStays) {
  openWith({allGoods::Phone});
  const Vec2 start = player().position;
  player().position = {0, 0};
  step(11);
  BuildingBlockComponent* block = nullptr;
  for (BuildingBlockComponent* b : blocks()) {
    if (hasArrow(*b)) block = b;
  }
  ASSERT_NE(block, nullptr);
  IndicatorComponent* arrow = arrows().arrowFor(block->globalKey);
  const IndicatorKey key = block->globalKey;
  const Vec2 lastSeen = block->position;
  const std::size_t targets = arrows().targets().size();

  // The block goes without a word to the manager, unlike a picked one; the checks that come
  // after it has been destroyed must not reach it.
  block->removeFromParent();
  step(25);
  EXPECT_EQ(arrows().targets().size(), targets - 1);
  for (Indicatable* target : arrows().targets()) EXPECT_NE(target->globalKey, key);
  EXPECT_EQ(arrows().arrowFor(key), arrow);
  EXPECT_EQ(arrow->target(), nullptr);
  const ArrowPlacement expected =
      IndicatorComponent::placement(lastSeen, game().camPosition(), kView, std::atan(1280.0 / 720));
  EXPECT_EQ(arrow->position, expected.position);

  // The manager goes on with the others: back at the start the portal's arrow goes.
  ASSERT_TRUE(hasArrow(portal()));
  player().position = start;
  step(22);
  EXPECT_FALSE(hasArrow(portal()));
}

TEST_F(ArrowTest, AnArrowThatLeavesBehindTheManagersBackIsMadeAgainAtTheNextCheck) {
  openWith({});
  player().position = {0, 0};
  step(11);
  IndicatorComponent* arrow = arrows().arrowFor(portal().globalKey);
  ASSERT_NE(arrow, nullptr);
  arrow->removeFromParent();
  step(11);
  IndicatorComponent* again = arrows().arrowFor(portal().globalKey);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isMounted());
  EXPECT_EQ(arrowsInWorld(), 1);
}

}  // namespace
}  // namespace qm::field

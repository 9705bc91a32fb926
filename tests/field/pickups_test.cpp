// The pickups and the portal in a running field: what a touch puts into the bag, what a full or
// heavy bag shows instead, the wait before a refused piece reacts again, the bag's drop, and the
// way home.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "field/bag_items.h"
#include "field/building_block_component.h"
#include "field/indicator_manager.h"
#include "field/portal_component.h"
#include "field/trash_component.h"
#include "field_fixture.h"
#include "platform/engine/rectangle_component.h"
#include "platform/engine/sprite_component.h"
#include "tower/building_block.h"

namespace qm::field {
namespace {

using engine::KeyCode;
using engine::Vec2;

constexpr Vec2 kView{1280, 720};  // tiles of 90, ratio 0.75

// A new play-through's first state with `count` light items in the bag and a load of `weight`.
GameState withBag(int count, double weight, std::initializer_list<allGoods> owned = {}) {
  GameContent content("Job");
  for (allGoods g : owned) content.goods = content.goods.with(g, true);
  GameState s = GameState::forVisit(content, kView);
  for (int slot = 0; slot < count; ++slot) {
    s.items.set(slot, NormalItem{.description = "A coke can.", .image = "can", .weight = 0.01});
  }
  s.weight = weight;
  return s;
}

enum class Piece { block, trash };

class PickupTest : public FieldTest {
 protected:
  // Lays a piece on the player (a block of shape 0, or a piece of trash with its corner on his
  // centre) and runs the frame in which it joins and the one in which it meets him.
  engine::PositionComponent& layOnPlayer(Piece piece) {
    std::unique_ptr<engine::PositionComponent> made;
    if (piece == Piece::block) {
      made = std::make_unique<BuildingBlockComponent>(0, player().position);
    } else {
      made = std::make_unique<TrashComponent>(player().position);
    }
    auto& laid = game().provider()->add(std::move(made));
    step(2);
    return laid;
  }
  bool inField(const engine::Component& piece) {
    for (const auto& child : game().provider()->children()) {
      if (child.get() == &piece) return true;
    }
    return false;
  }
};

TEST_F(PickupTest, ATouchPicksThePieceOrShowsWhyTheBagCannotTakeIt) {
  struct Row {
    const char* what;
    Piece piece;
    GameState state;
    std::optional<std::string> overlay;  // none: picked
  };
  const std::vector<Row> rows = {
      {"block, empty bag", Piece::block, withBag(0, 0), std::nullopt},
      {"block, 29 items, reaching the limit", Piece::block, withBag(29, 47), std::nullopt},
      {"block, 30 items", Piece::block, withBag(30, 0.3), "Overitem"},
      {"block, over the limit", Piece::block, withBag(1, 48), "Overload"},
      {"block, over the Basket's limit", Piece::block, withBag(1, 68, {allGoods::Basket}),
       "Overload"},
      {"trash, empty bag", Piece::trash, withBag(0, 0), std::nullopt},
      {"trash, 30 items", Piece::trash, withBag(30, 0.3), "Overitem"},
      {"trash, at the limit", Piece::trash, withBag(2, 50), "Overload"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    open(kView, row.state);
    const std::size_t before = state().items.size();
    auto& piece = layOnPlayer(row.piece);
    if (row.overlay) {
      EXPECT_EQ(game().activeOverlays(), std::vector<std::string>{*row.overlay});
      EXPECT_EQ(state().items.size(), before);
      EXPECT_TRUE(inField(piece));
    } else {
      EXPECT_TRUE(game().activeOverlays().empty());
      ASSERT_EQ(state().items.size(), before + 1);
      EXPECT_FALSE(inField(piece));
      const PickableItem& picked = state().items.at(static_cast<int>(before));
      if (row.piece == Piece::block) {
        // Shape 0 has three cells.
        EXPECT_EQ(picked, itemOfBlock(0));
        EXPECT_EQ(picked.weight(), 3);
        EXPECT_EQ(picked.description(), "A block to build the tower");
      } else {
        // A picked piece is gone: what it was shows in the bag, as one of the catalogue's kinds.
        int kinds = 0;
        for (const Trash& kind : game().trashKinds()) {
          kinds += picked.description() == kind.description && picked.normal()->image == kind.image;
        }
        EXPECT_EQ(kinds, 1) << picked.description();
      }
    }
  }
}

int pickupSounds(const RecordingSounds& sounds) {
  return static_cast<int>(std::count(sounds.calls.begin(), sounds.calls.end(), "pickup.mp3 0.60"));
}

TEST_F(PickupTest, APieceTakenIntoTheBagPlaysThePickupSoundAndARefusedOneDoesNot) {
  for (const Piece piece : {Piece::block, Piece::trash}) {
    open(kView, withBag(0, 0));
    const int before = pickupSounds(sounds());
    layOnPlayer(piece);
    EXPECT_EQ(pickupSounds(sounds()), before + 1);
    open(kView, withBag(30, 0.3));
    layOnPlayer(piece);
    EXPECT_EQ(pickupSounds(sounds()), before + 1) << "a full bag takes nothing";
  }
}

// Two pieces touched in the same frame: the pick of the first is not handled yet when the second
// asks, and still the bag never passes its limits and nothing the bag refuses leaves the field.
TEST_F(PickupTest, PiecesTouchedInTheSameFrameAreJudgedOneAfterTheOther) {
  struct Row {
    const char* what;
    GameState state;
    Piece first, second;
    const char* overlay;  // shown for the piece the bag refuses
  };
  const std::vector<Row> rows = {
      {"29 items: one slot for two blocks", withBag(29, 0.29), Piece::block, Piece::block,
       "Overitem"},
      {"29 items: a block and trash", withBag(29, 0.29), Piece::block, Piece::trash, "Overitem"},
      // Shape 0 weighs 3: one more makes 48, a second would pass the limit of 50.
      {"room for one block's weight", withBag(1, 45), Piece::block, Piece::block, "Overload"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    open(kView, row.state);
    const std::size_t before = state().items.size();
    std::vector<engine::PositionComponent*> laid;
    for (Piece piece : {row.first, row.second}) {
      std::unique_ptr<engine::PositionComponent> made;
      if (piece == Piece::block) {
        made = std::make_unique<BuildingBlockComponent>(0, player().position);
      } else {
        made = std::make_unique<TrashComponent>(player().position);
      }
      laid.push_back(&game().provider()->add(std::move(made)));
    }
    step(2);  // they join together and meet the player in the same frame
    int onGround = 0;
    for (auto* piece : laid) onGround += inField(*piece) ? 1 : 0;
    EXPECT_EQ(state().items.size(), before + 1);
    EXPECT_EQ(onGround, 1) << "every piece is either in the bag or on the ground";
    EXPECT_LE(state().weight, state().maxWeight);
    EXPECT_LE(state().items.size(), 30u);
    EXPECT_EQ(game().activeOverlays(), std::vector<std::string>{row.overlay});
  }
}

TEST_F(PickupTest, ARefusedPieceWaitsThreeSecondsBeforeItReactsAgain) {
  for (Piece which : {Piece::block, Piece::trash}) {
    open(kView, withBag(30, 0.3));
    layOnPlayer(which);
    ASSERT_TRUE(game().isOverlayShown("Overitem"));
    // The notice hides itself after 2 s; the player stays on the piece.
    step(120);
    game().hideOverlay("Overitem");
    step(50);  // 2.85 s after the touch
    EXPECT_FALSE(game().isOverlayShown("Overitem"));
    step(12);  // past 3 s
    EXPECT_TRUE(game().isOverlayShown("Overitem"));
  }
}

TEST_F(PickupTest, ABlockHasItsShapesCellsEachWithAGreenRimAndAHitbox) {
  open(kView);
  step();
  auto& block = static_cast<BuildingBlockComponent&>(
      game().provider()->add(std::make_unique<BuildingBlockComponent>(3, Vec2{400, 400})));
  step();
  EXPECT_EQ(block.size, (Vec2{144, 144}));
  EXPECT_EQ(block.position, (Vec2{400, 400}));
  EXPECT_EQ(block.priority(), -1);
  const std::size_t cells = blockAt(3).cells.size();
  std::vector<Vec2> pictures, rims, hitboxes;
  for (const auto& child : block.children()) {
    if (auto* h = dynamic_cast<engine::Hitbox*>(child.get())) {
      hitboxes.push_back(h->size);
    } else if (auto* r = dynamic_cast<engine::RectangleComponent*>(child.get())) {
      rims.push_back(r->size);
      EXPECT_EQ(r->color, (engine::Color{76, 175, 80, 153}));
    } else if (auto* p = dynamic_cast<engine::SpriteComponent*>(child.get())) {
      pictures.push_back(p->size);
      EXPECT_EQ(p->priority(), 1);
    }
  }
  EXPECT_EQ(pictures, std::vector<Vec2>(cells, Vec2{48, 48}));
  EXPECT_EQ(hitboxes, std::vector<Vec2>(cells, Vec2{48, 48}));
  ASSERT_EQ(rims.size(), cells);
  EXPECT_NEAR(rims[0].x, 59.04, 1e-9);
}

TEST_F(FieldTest, ADroppedBlockLiesUpAndLeftOfThePlayerAndIsIndicated) {
  GameContent content("Job");
  content.goods = content.goods.with(allGoods::Phone, true);
  open(kView, GameState::forVisit(content, kView), standardPieces());
  step();
  IndicatorManager& arrows = *game().indicators();
  const std::size_t targets = arrows.targets().size();
  const Vec2 at = state().position;

  auto& first = dynamic_cast<BuildingBlockComponent&>(game().dropBlock(4));
  auto& second = dynamic_cast<BuildingBlockComponent&>(game().dropBlock(6));
  step();
  EXPECT_EQ(first.position, (at - Vec2{147, 147}));
  EXPECT_EQ(second.position, first.position);
  EXPECT_EQ(first.parent(), game().provider());
  ASSERT_EQ(arrows.targets().size(), targets + 2);
  EXPECT_EQ(arrows.targets()[targets], &first);
  EXPECT_EQ(arrows.targets()[targets + 1], &second);
  step(20);
  EXPECT_TRUE(state().items.empty());  // they lie clear of the player

  // Far from them, the arrows point to them as to the blocks placed at the start.
  EXPECT_EQ(arrows.arrowFor(first.globalKey), nullptr);
  player().position = {300, 300};
  step(11);
  EXPECT_NE(arrows.arrowFor(first.globalKey), nullptr);
  EXPECT_NE(arrows.arrowFor(second.globalKey), nullptr);
}

// Wherever the worker stands, a block he drops lies whole inside the playable area, clear of him,
// and he can walk onto it and take it back.
TEST_F(FieldTest, ABlockDroppedNearAnEdgeLandsWhereTheWorkerCanReachIt) {
  const double side = 35 * 90;
  const double half = 72;  // half the box of three 48-pixel cells
  struct Row {
    const char* what;
    Vec2 stand;
  };
  const std::vector<Row> rows = {
      {"top-left corner", {0, 0}},       {"at the left edge", {20, 1500}},
      {"at the top edge", {1500, 100}},  {"top-right corner", {side, 0}},
      {"bottom-left corner", {0, side}}, {"bottom-right corner", {side, side}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FieldPieces pieces;
    pieces.block = standardPieces().block;
    open(kView, std::nullopt, std::move(pieces));
    player().position = row.stand;
    step();
    ASSERT_EQ(state().position, row.stand);
    engine::ComponentHandle<engine::PositionComponent> block(game().dropBlock(0));
    step(10);
    ASSERT_TRUE(block.get()) << "dropped onto the worker, who took it straight back";
    const Vec2 at = block->position;
    for (double c : {at.x, at.y}) {
      EXPECT_GE(c - half, 0);
      EXPECT_LE(c + half, side);
    }
    // He walks there and takes it.
    player().position = at;
    step(2);
    EXPECT_FALSE(block.get());
    EXPECT_EQ(state().items.size(), 1u);
  }
}

TEST_F(FieldTest, ThePortalLiesBelowTheStartAndAsksToLeaveWhileTouched) {
  open(kView, std::nullopt, standardPieces());
  auto& portal = *game().provider()->findChild<PortalComponent>();
  EXPECT_EQ(portal.position, (Vec2{17.5 * 90, 35 * 90 - 70}));
  EXPECT_EQ(portal.size, (Vec2{192, 192}));
  EXPECT_TRUE(game().activeOverlays().empty());

  // Walking down into it: every frame of the touch pushes the worker 5 pixels back up, more
  // than a frame's walk, so he never passes it.
  const double startY = player().position.y;
  press(KeyCode::arrowDown);
  step(120);
  EXPECT_TRUE(game().isOverlayShown("Leave"));
  EXPECT_GT(player().position.y, startY + 100);
  EXPECT_LT(player().position.y, startY + 110);

  // Answered "No" while still on it: asked again.
  game().hideOverlay("Leave");
  step(2);  // the push back leaves him clear of it every few frames
  EXPECT_TRUE(game().isOverlayShown("Leave"));
}

TEST_F(FieldTest, DeathComesBelowZeroHealthNotAtZero) {
  struct Row {
    double health;
    bool basket;
    double damage;
    bool dead;
  };
  const std::vector<Row> rows = {
      {0.05, true, 0.05, false},  // exactly 0
      {0.05, true, 0.0500001, true},
      {0.01, false, 0.01, false},  // 70 % of the damage without the Basket
      {0.006, false, 0.01, true},
  };
  for (const Row& row : rows) {
    GameContent content("Job");
    content.health = row.health;
    if (row.basket) content.goods = content.goods.with(allGoods::Basket, true);
    open(kView, GameState::forVisit(content, kView), standardPieces());
    step();
    send(game::Damage{row.damage});
    EXPECT_EQ(game().paused(), row.dead) << row.health << " - " << row.damage;
    EXPECT_EQ(game().isOverlayShown("Dead"), row.dead) << row.health << " - " << row.damage;
  }
}

}  // namespace
}  // namespace qm::field

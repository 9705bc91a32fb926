// The field plays the same at every window size: every piece is drawn and touched at the same
// fraction of the view, whatever the view's size and whatever size the last visit had.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "field/building_block_component.h"
#include "field/indicator_component.h"
#include "field/portal_component.h"
#include "field/trash_component.h"
#include "hazard_fixture.h"
#include "hazards/explosion_component.h"
#include "hazards/ghost_component.h"
#include "hazards/hazard_pieces.h"
#include "hazards/mosquito_group_component.h"
#include "hazards/zombie_component.h"
#include "platform/engine/circle_hitbox.h"
#include "platform/engine/rectangle_hitbox.h"

namespace qm::hazards {
namespace {

using engine::Vec2;
using namespace std::chrono_literals;

// What a piece looks like against a view whose shorter side is `side`: its own size and, for each
// part inside it (pictures, rims, hitboxes, the arrow's picture), where it lies in the piece and
// how large it is, each length divided by `side`. A hitbox that fills its owner counts the
// owner's size.
class Measures {
 public:
  explicit Measures(double side) : side_(side) {}

  void piece(const std::string& what, const engine::PositionComponent& p) {
    std::string text = "size " + fraction(p.size);
    for (const auto& child : p.children()) parts(*child, p, text);
    pieces[what].push_back(text);
  }

  std::map<std::string, std::vector<std::string>> pieces;

 private:
  void parts(const engine::Component& c, const engine::PositionComponent& owner,
             std::string& text) {
    if (const auto* p = dynamic_cast<const engine::PositionComponent*>(&c)) {
      Vec2 size = p->size;
      if (const auto* box = dynamic_cast<const engine::RectangleHitbox*>(p)) {
        text += " | hitbox";
        if (box->fillsOwner()) size = owner.size;
      } else if (const auto* circle = dynamic_cast<const engine::CircleHitbox*>(p)) {
        text += " | hit circle";
        if (circle->fillsOwner()) size = owner.size;
      } else {
        text += " | part";
      }
      text += " at " + fraction(p->position) + " size " + fraction(size);
    }
    for (const auto& child : c.children()) parts(*child, owner, text);
  }

  std::string fraction(Vec2 v) const {
    char out[64];
    std::snprintf(out, sizeof out, "(%.6f, %.6f)", v.x / side_, v.y / side_);
    return out;
  }

  double side_;
};

template <class T>
void collect(const engine::Component& c, std::vector<const T*>& found) {
  if (const auto* t = dynamic_cast<const T*>(&c)) found.push_back(t);
  for (const auto& child : c.children()) collect(*child, found);
}

template <class T>
std::vector<const T*> all(const engine::Component& root) {
  std::vector<const T*> found;
  collect(root, found);
  return found;
}

class FieldScaleTest : public HazardTest {
 protected:
  // One visit on a view of `view`, as the field screen makes it: the pieces are made before the
  // world has its size. The same seed every time, so the same shapes, kinds, turns, spreads and
  // radii are drawn. The hazards are placed by hand around the player; a block out of sight gets
  // an arrow (the worker owns the Phone) and the explosion has blasted.
  Measures visitAt(Vec2 view) {
    random_ = Random(20261218);
    GameContent content("Job");
    content.goods = content.goods.with(allGoods::Phone, true);
    field::FieldPieces pieces = completeFieldPieces();
    pieces.spawner = nullptr;  // the hazards below are placed by hand
    field::GameState first = field::GameState::forVisit(content, view);
    // The worker starts at the same place in tiles at every size, so he touches the same pieces
    // (the start a new play-through has lies 250 pixels above the bottom at every size).
    const double side = std::min(view.x, view.y);
    first.position = Vec2{0.5, 0.8} * (35 * side / 8);
    open(view, first, std::move(pieces));
    step(12);  // the arrows' first check

    const Vec2 at = player().position;
    place(std::make_unique<ZombieComponent>(at + Vec2{side, 0}, [] {}));
    place(std::make_unique<MosquitoGroupComponent>(at - Vec2{side, side}, Vec2{0, -1}));
    place(std::make_unique<GhostComponent>(Vec2{0, -side}, at + Vec2{0, side}, side / 4));
    place(std::make_unique<ExplosionComponent>(at + Vec2{-side, side}));
    wait(2100ms);  // past the blast
    step();

    Measures m(side);
    const engine::Component& world = game().world();
    m.piece("player", player());
    for (const auto* portal : all<field::PortalComponent>(world)) m.piece("portal", *portal);
    for (const auto* block : all<field::BuildingBlockComponent>(world)) m.piece("block", *block);
    for (const auto* trash : all<field::TrashComponent>(world)) {
      m.piece("trash " + trash->trash()->image, *trash);
    }
    for (const auto* arrow : all<field::IndicatorComponent>(world)) m.piece("arrow", *arrow);
    for (const auto* zombie : all<ZombieComponent>(world)) m.piece("zombie", *zombie);
    for (const auto* group : all<MosquitoGroupComponent>(world)) {
      for (const auto& mosquito : group->children()) {
        m.piece("mosquito", dynamic_cast<const engine::PositionComponent&>(*mosquito));
      }
    }
    for (const auto* ghost : all<GhostComponent>(world)) m.piece("ghost", *ghost);
    for (const auto* explosion : all<ExplosionComponent>(world)) m.piece("explosion", *explosion);
    return m;
  }
};

// One run, three visits on windows of different sizes: the second and third visits are not
// drawn at the first one's scale, and nothing of a visit is drawn at the scale of a window size
// it never had.
TEST_F(FieldScaleTest, EveryPieceIsTheSameFractionOfTheViewAtEveryWindowSize) {
  const Measures small = visitAt({800, 450});
  for (const char* what : {"player", "portal", "block", "trash wood", "trash bag", "trash bottle",
                           "trash can", "arrow", "zombie", "mosquito", "ghost", "explosion"}) {
    EXPECT_FALSE(small.pieces.count(what) == 0) << "no " << what << " was measured";
  }
  // Against a view of 960 the pieces have their own sizes: the worker is 256 across, a can 48.
  EXPECT_EQ(small.pieces.at("player").front().substr(0, 26), "size (0.266667, 0.266667) ");
  EXPECT_EQ(small.pieces.at("trash can").front().substr(0, 25), "size (0.050000, 0.050000)");
  EXPECT_EQ(small.pieces.at("trash bag").front().substr(0, 25), "size (0.100000, 0.100000)");
  EXPECT_EQ(small.pieces.at("trash wood").front().substr(0, 25), "size (0.066667, 0.066667)");
  for (Vec2 view : {Vec2{1280, 720}, Vec2{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(view.x) + " x " + std::to_string(view.y));
    const Measures other = visitAt(view);
    for (const auto& [what, measured] : small.pieces) {
      EXPECT_EQ(other.pieces.count(what), 1u) << what;
      if (other.pieces.count(what)) {
        EXPECT_EQ(other.pieces.at(what), measured) << what;
      }
    }
  }
}

// A window resized during a visit shows more or less of the field at the scale the visit began
// with, as it shows more or fewer tiles of the same size: what comes after the resize is the
// same size as what came before. The next visit takes the window's size then.
TEST_F(FieldScaleTest, AVisitKeepsItsScaleThroughAResizeAndTheNextVisitTakesTheNewSize) {
  open({1280, 720}, visit(), completeFieldPieces());
  const std::vector<field::Trash> before = game().trashKinds();
  game().resize({1920, 1080});
  step();
  EXPECT_EQ(game().scale(), field::FieldScale(0.75));
  ASSERT_EQ(game().trashKinds().size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(game().trashKinds()[i].size, before[i].size) << before[i].image;
  }
  const auto& zombie = place(std::make_unique<ZombieComponent>(player().position, [] {}));
  EXPECT_EQ(zombie.size, (Vec2{147, 147}));
  const auto& block = game().dropBlock(0);
  game().step(0);
  EXPECT_EQ(block.size, (Vec2{144, 144}));

  open({1920, 1080}, visit(), completeFieldPieces());
  EXPECT_EQ(game().scale(), field::FieldScale(1.125));
  EXPECT_EQ(game().trashKinds()[3].size, (Vec2{54, 54}));
  EXPECT_EQ(player().size, (Vec2{288, 288}));
}

}  // namespace
}  // namespace qm::hazards

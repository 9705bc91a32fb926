/*
 * Flies a group of mosquitoes as one body: they are its children at fixed offsets, so moving the
 * group carries them along. Loading draws their number and places and stores the ratio that every
 * update then uses for the speed.
 */
#include "hazards/mosquito_group_component.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "field/draws.h"
#include "field/quillmont_game.h"
#include "hazards/hazard_assets.h"
#include "hazards/mosquito_component.h"
#include "hazards/straying.h"

namespace qm::hazards {

namespace {

using engine::Vec2;

constexpr int kFewestMosquitoes = 2;
constexpr int kCheckEvery = 20;

}  // namespace

MosquitoGroupComponent::MosquitoGroupComponent(Vec2 startPosition, Vec2 velocity)
    : startPosition(startPosition), velocity(velocity) {}

double MosquitoGroupComponent::headingAngle(Vec2 v) {
  // Up is negative y, hence the minus sign: (100, -100) gives atan(1), an eighth of a turn. Going
  // down, (100, 100) gives -π/4 + π = 3π/4, since atan alone covers only the upward half.
  if (v.y < 0 && v.x != 0) return std::atan(v.x / -v.y);
  if (v.y > 0 && v.x != 0) return std::atan(v.x / -v.y) + std::numbers::pi;
  return 0;
}

void MosquitoGroupComponent::onLoad() {
  field::QuillmontGame& game = field::fieldGame(*this);
  Random& random = game.random();
  size = {kSide, kSide};
  const int count = kFewestMosquitoes + field::uniformBelow(random, 2);
  ratio_ = game.scale().vratio();
  const double spread = kSpread * ratio_;
  for (int i = 0; i < count; ++i) {
    const double u1 = field::uniformUnit(random);
    const double u2 = field::uniformUnit(random);
    add(std::make_unique<MosquitoComponent>(Vec2{u1 * spread, u2 * spread}));
  }
  position = startPosition;
  angle = headingAngle(velocity);
  // The buzz plays to its end; nothing stops it, so no handle is kept.
  game.sounds().play(kBuzzSound, kBuzzVolume);
}

void MosquitoGroupComponent::update(double dt) {
  position += velocity * (dt * ratio_);
  // Counting comes after the test, so the first check falls in the 21st update and later ones
  // follow 20 updates apart.
  if (checkCounter_ >= kCheckEvery) {
    checkCounter_ = 0;
    const field::QuillmontGame& game = field::fieldGame(*this);
    if (hasStrayed(position, game.camPosition(), game.viewSize() * (2.0 / 3))) removeFromParent();
  }
  ++checkCounter_;
}

}  // namespace qm::hazards

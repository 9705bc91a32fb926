/*
 * Loads a mosquito at its place in the group, sets its wings flapping, and reports damage to the
 * field's bloc on its first contact with the player.
 */
#include "hazards/mosquito_component.h"

#include <memory>

#include "field/field_pictures.h"
#include "field/game_bloc_provider.h"
#include "field/player_component.h"
#include "field/quillmont_game.h"
#include "hazards/hazard_assets.h"
#include "platform/engine/rectangle_hitbox.h"

namespace qm::hazards {

namespace {

constexpr double kFrameSide = 64;

}  // namespace

MosquitoComponent::MosquitoComponent(engine::Vec2 offset) : offset(offset) {}

// Needs the sheet that onLoad cuts: the first call keeps its result for good, so it must come
// after the cut. Seven frames of 0.02 s make a loop of 0.14 s.
const engine::SpriteAnimation& MosquitoComponent::flyAnimation() {
  if (!fly_) fly_ = spriteSheet_.animation(0, 0.02, engine::Loop::yes, 0, 6);
  return *fly_;
}

void MosquitoComponent::onLoad() {
  field::gameBlocOf(*this);  // a mosquito outside the field's provider is a programming error
  position = offset;
  const field::QuillmontGame& game = field::fieldGame(*this);
  size = game.scale().v64();
  add(std::make_unique<engine::RectangleHitbox>());
  spriteSheet_ = engine::SpriteSheet::cut(game.pictures(), field::fieldImage(kMosquitoPicture),
                                          {kFrameSide, kFrameSide});
  setAnimation(flyAnimation());
}

void MosquitoComponent::onCollision(engine::PositionComponent& other) {
  // Contact with anything but the player leaves the sting unused. The flag belongs to one
  // mosquito, so a group of three can cost up to 0.03.
  if (hasStung_ || !dynamic_cast<field::PlayerComponent*>(&other)) return;
  hasStung_ = true;
  field::gameBlocOf(*this).add(field::game::Damage{kDamage});
}

}  // namespace qm::hazards

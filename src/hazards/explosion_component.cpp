#include "hazards/explosion_component.h"

#include <memory>

#include "field/draws.h"
#include "field/field_pictures.h"
#include "field/game_bloc_provider.h"
#include "field/player_component.h"
#include "field/quillmont_game.h"
#include "hazards/hazard_assets.h"
#include "platform/engine/circle_hitbox.h"

namespace qm::hazards {

namespace {

using engine::Vec2;

constexpr double kFrameSide = 64;
// The blast radius before the ratio: 50 to 169.
constexpr int kSmallestRadius = 50;
constexpr int kRadiusChoices = 120;
constexpr engine::Color kWarningColor{0x6C, 0x00, 0x11, 0xFF};

}  // namespace

ExplosionComponent::ExplosionComponent(Vec2 centre) : centre(centre) {}

const engine::SpriteAnimation& ExplosionComponent::explodeAnimation() {
  if (!explode_) explode_ = spriteSheet_.animation(0, 0.05, engine::Loop::no, 0, 11);
  return *explode_;
}

void ExplosionComponent::onLoad() {
  field::QuillmontGame& game = field::fieldGame(*this);
  field::gameBlocOf(*this);  // an explosion outside the field's provider is a programming error
  radius_ = (field::uniformBelow(game.random(), kRadiusChoices) + kSmallestRadius) *
            game.scale().vratio();
  size = {4 * radius_, 4 * radius_};
  anchor = engine::Anchor::center();
  setPriority(kPriority);
  position = centre;

  auto warning = std::make_unique<engine::CircleComponent>(
      radius_, kWarningColor, engine::PositionOptions{.anchor = engine::Anchor::center()});
  warning->opacity = 0;
  warning_ = engine::ComponentHandle(add(std::move(warning)));
  spriteSheet_ = engine::SpriteSheet::cut(game.pictures(), field::fieldImage(kExplosionPicture),
                                          {kFrameSide, kFrameSide});

  // The wall clock from here on: the warning darkens, the blast comes at 2 s, and the explosion
  // is gone at 2.55 s, before the blast's last frame would show.
  warningTimer_ = game.loop().startPeriodic(kWarningTick, [this] {
    ++warningTicks_;
    if (engine::CircleComponent* disc = warning_.get())
      disc->opacity = kWarningStep * warningTicks_;
  });
  blastTimer_ = game.loop().startTimer(kBlastAt, [this] { explode(); });
  goneTimer_ = game.loop().startTimer(kGoneAt, [this] { removeFromParent(); });
}

void ExplosionComponent::explode() {
  field::fieldGame(*this).sounds().play(kBlastSound, kBlastVolume);
  warningTimer_.cancel();
  if (engine::CircleComponent* disc = warning_.get()) disc->removeFromParent();
  warning_.reset();
  auto picture = std::make_unique<engine::SpriteAnimationComponent>(
      explodeAnimation(), engine::PositionOptions{.size = {4 * radius_, 4 * radius_},
                                                  .anchor = engine::Anchor::center()});
  blast_ = engine::ComponentHandle(add(std::move(picture)));
  // The blast hurts exactly where the warning disc lay: the disc is the player's warning, so it
  // must show the whole reach.
  hitCircle_ = engine::ComponentHandle<engine::Hitbox>(add(std::make_unique<engine::CircleHitbox>(
      engine::CircleHitboxOptions{.center = {0, 0}, .radius = radius_})));
}

void ExplosionComponent::onRemove() {
  warningTimer_.cancel();
  blastTimer_.cancel();
  goneTimer_.cancel();
}

void ExplosionComponent::onCollision(engine::PositionComponent& other) {
  if (hasHit_ || !dynamic_cast<field::PlayerComponent*>(&other)) return;
  hasHit_ = true;
  field::gameBlocOf(*this).add(field::game::Damage{kDamage});
}

}  // namespace qm::hazards

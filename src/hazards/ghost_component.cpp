#include "hazards/ghost_component.h"

#include <memory>
#include <string>

#include "field/field_pictures.h"
#include "field/game_bloc_provider.h"
#include "field/player_component.h"
#include "field/quillmont_game.h"
#include "hazards/hazard_assets.h"
#include "platform/engine/rectangle_hitbox.h"

namespace qm::hazards {

namespace {

using engine::Vec2;

// The off-screen test runs when the counter has passed this.
constexpr int kCheckAfter = 10;
// The hitbox leaves a margin of 12 (before the ratio) round the body.
constexpr Vec2 kHitboxInset{12, 12};

}  // namespace

GhostComponent::GhostComponent(Vec2 velocity, Vec2 startPosition, double fallAcceleration)
    : startPosition(startPosition), fallAcceleration(fallAcceleration), velocity_(velocity) {}

std::vector<engine::SpriteDraw> GhostComponent::poses(const field::FieldScale& scale,
                                                      const engine::PictureInfo& pictures) {
  const std::string picture = field::fieldImage(kGhostPicture);
  const auto pictureSize = pictures.pictureSize(picture);
  if (!pictureSize) return {};
  const engine::SpriteAnimation still{
      .frames = {{picture, {0, 0, pictureSize->x, pictureSize->y}}}};
  return engine::posesOf(still, scale.v128(), true);
}

void GhostComponent::onLoad() {
  field::QuillmontGame& game = field::fieldGame(*this);
  field::gameBlocOf(*this);  // a ghost outside the field's provider is a programming error
  // The whole picture, still.
  const std::string picture = field::fieldImage(kGhostPicture);
  if (const auto pictureSize = game.pictures().pictureSize(picture)) {
    sprite = engine::Sprite{picture, {0, 0, pictureSize->x, pictureSize->y}};
  }
  const field::FieldScale& scale = game.scale();
  size = scale.v128();
  add(std::make_unique<engine::RectangleHitbox>(engine::RectangleHitboxOptions{
      .position = kHitboxInset * scale.vratio(), .size = scale.v96()}));
  position = startPosition;
  // The picture faces left; a ghost drifting right turns round.
  if (velocity_.x > 0) flipHorizontally();
}

void GhostComponent::update(double dt) {
  velocity_.y += fallAcceleration * dt;
  position += velocity_ * dt;
  if (checkCounter_ > kCheckAfter) {
    const field::QuillmontGame& game = field::fieldGame(*this);
    if (position.y > game.camPosition().y + 2 * game.viewSize().y / 3) removeFromParent();
    checkCounter_ = 0;
  }
  ++checkCounter_;
}

void GhostComponent::onCollision(engine::PositionComponent& other) {
  if (hitCooldown_ || !dynamic_cast<field::PlayerComponent*>(&other)) return;
  hitCooldown_ = true;
  field::gameBlocOf(*this).add(field::game::Damage{kDamage});
  cooldownEnd_ =
      field::fieldGame(*this).loop().startTimer(kCooldown, [this] { hitCooldown_ = false; });
}

}  // namespace qm::hazards

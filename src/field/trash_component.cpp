#include "field/trash_component.h"

#include <numbers>

#include "field/bag_items.h"
#include "field/draws.h"
#include "field/field_pictures.h"
#include "field/game_bloc_provider.h"
#include "field/player_component.h"
#include "field/quillmont_game.h"
#include "platform/engine/circle_component.h"
#include "platform/engine/rectangle_hitbox.h"
#include "platform/engine/sprite_component.h"

namespace qm::field {

namespace {

constexpr double kTrashFrameSide = 32;
// A faint green disc (40 %) under the picture marks the piece as something to pick up.
constexpr engine::Color kDiscColor{76, 175, 80, 102};

}  // namespace

TrashComponent::TrashComponent(engine::Vec2 startPosition) : startPosition(startPosition) {}

void TrashComponent::onLoad() {
  gameBlocOf(*this);  // a piece outside the field's provider is a programming error
  Random& random = fieldGame(*this).random();
  const auto& catalogue = availableTrashs();
  trash =
      catalogue[static_cast<std::size_t>(uniformBelow(random, static_cast<int>(catalogue.size())))];
  size = trash->size;
  add(std::make_unique<engine::RectangleHitbox>());
  angle = uniformUnit(random) * 2 * std::numbers::pi;
  auto disc = std::make_unique<engine::CircleComponent>(size.x / 2, kDiscColor);
  disc->setPriority(-1);
  add(std::move(disc));
  add(std::make_unique<engine::SpriteComponent>(
      engine::Sprite{fieldImage(trash->image + ".png"), {0, 0, kTrashFrameSide, kTrashFrameSide}},
      engine::PositionOptions{.size = size}));
  position = startPosition;
}

void TrashComponent::onCollision(engine::PositionComponent& other) {
  if (isPicking || !dynamic_cast<PlayerComponent*>(&other)) return;
  isPicking = true;
  GameBloc& bloc = gameBlocOf(*this);
  QuillmontGame& game = fieldGame(*this);
  const PickableItem item = itemOfTrash(*trash);
  if (const auto refusal = bloc.shouldPick(item)) {
    game.showOverlay(*refusal);
    retry_ = game.loop().startTimer(kPickRetry, [this] { isPicking = false; });
    return;
  }
  bloc.add(game::Pick{item});
  removeFromParent();
}

}  // namespace qm::field

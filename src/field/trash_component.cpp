/*
 * Loading draws a piece's kind and turn from the game's random source, and builds its hitbox, disc
 * and picture from that kind. The touch later turns the same kind into a bag item, so loading has
 * to come first: makeItem reads the entry that onLoad stored.
 */
#include "field/trash_component.h"

#include <numbers>
#include <vector>

#include "field/bag_items.h"
#include "field/draws.h"
#include "field/field_pictures.h"
#include "field/game_bloc_provider.h"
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
  const QuillmontGame& game = fieldGame(*this);
  Random& random = game.random();
  const std::vector<Trash>& catalogue = game.trashKinds();
  // The draw is used directly as an index, so the catalogue must hold at least one kind.
  trash_ =
      catalogue[static_cast<std::size_t>(uniformBelow(random, static_cast<int>(catalogue.size())))];
  size = trash_->size;
  add(std::make_unique<engine::RectangleHitbox>());
  angle = uniformUnit(random) * 2 * std::numbers::pi;
  auto disc = std::make_unique<engine::CircleComponent>(size.x / 2, kDiscColor);
  disc->setPriority(-1);
  add(std::move(disc));
  // The top-left 32 by 32 of the picture file is drawn at the kind's own size.
  add(std::make_unique<engine::SpriteComponent>(
      engine::Sprite{fieldImage(trash_->image + ".png"), {0, 0, kTrashFrameSide, kTrashFrameSide}},
      engine::PositionOptions{.size = size}));
  position = startPosition;
}

PickableItem TrashComponent::makeItem() {
  return itemOfTrash(*trash_, fieldGame(*this).random());
}

}  // namespace qm::field

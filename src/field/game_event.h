#pragma once

#include <cstddef>
#include <string>
#include <variant>

#include "platform/engine/geometry.h"
#include "state/pickable_item.h"

namespace qm::field {

// The events the field's components send to GameBloc, one struct per kind.
namespace game {

// A new walking direction, from the keys or the drag control.
struct Move {  // GameEvent.move
  engine::Vec2 move{};
  friend bool operator==(const Move&, const Move&) = default;
};
// Where the player stands now; the player sends it every frame.
struct SetPosition {  // GameEvent.setPosition
  engine::Vec2 position{};
  friend bool operator==(const SetPosition&, const SetPosition&) = default;
};
// A hazard hurt the player.
struct Damage {  // GameEvent.damage
  double damage = 0;
  friend bool operator==(const Damage&, const Damage&) = default;
};
// The bag drops the item in slot `index`.
struct Drop {  // GameEvent.drop
  int index = 0;
  friend bool operator==(const Drop&, const Drop&) = default;
};
// A pickup goes into the bag.
struct Pick {  // GameEvent.pick
  PickableItem item;
  friend bool operator==(const Pick&, const Pick&) = default;
};

}  // namespace game

using GameEvent = std::variant<game::Move, game::SetPosition, game::Damage, game::Drop, game::Pick>;

// "GameEvent.move(move: (1.0, 0.0))" and the like.
std::string toString(const GameEvent& event);
std::size_t hashOf(const GameEvent& event);

}  // namespace qm::field

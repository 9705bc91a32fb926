#pragma once

#include <cstddef>
#include <string>

#include "platform/core/ordered_map.h"
#include "platform/engine/geometry.h"
#include "state/enums.h"
#include "state/game_content.h"
#include "state/pickable_item.h"

namespace qm::field {

// The bag: slot number (0 to 29) -> item.
using BagItems = OrderedMap<int, PickableItem>;

// The number of slots of the bag.
inline constexpr int kBagSlots = 30;

// The player's state during one field visit: what GameBloc holds. A value: copy it and assign
// fields to make a changed one.
struct GameState {
  // Walking direction of the latest move: −1, 0 or 1 per axis from the keys, a unit vector from a
  // drag, (0, 0) when standing.
  engine::Vec2 speed{};
  bool moving = false;  // every handler writes false
  // The player's centre in world coordinates, reported every frame.
  engine::Vec2 position{};
  double health = 1.0;  // 1.0 is full; below 0 the player is dead
  BagItems items;
  double weight = 0;  // total weight of the items
  double maxWeight = 50;
  Difficulty difficulty = Difficulty::real;
  GoodsFlags goods;

  // The state a field visit starts from, for a window whose drawing area is `windowSize`: the
  // player stands centred horizontally, 250 pixels above the bottom of the playable area (35
  // tiles of the shorter side / 8); health, difficulty (real when there is none) and goods come
  // from the play-through.
  static GameState forVisit(const GameContent& content, engine::Vec2 windowSize);

  // True if the play-through owns `good`.
  bool owns(allGoods good) const { return goods.get(good, false); }

  friend bool operator==(const GameState&, const GameState&) = default;
  std::size_t hash() const;
  // "GameState(speed: (0.0, 0.0), moving: false, position: (1575.0, 2900.0), health: 1.0, ...)".
  std::string toString() const;
};

// "(1.0, -0.5)": the text form of a 2D vector in the field's records.
std::string toString(engine::Vec2 v);
// "{0: PickableItem.building(...), 3: PickableItem.normal(...)}".
std::string toString(const BagItems& items);

}  // namespace qm::field

/*
 * Builds the state a field visit starts from and gives states their hash and text form. The hash
 * and the text go through the same fields in the same order, so a field added to GameState has to
 * be added to both by hand, whereas the defaulted equality picks it up by itself.
 */
#include "field/game_state.h"

#include <algorithm>
#include <functional>

#include "field/field_size.h"
#include "platform/core/text.h"

namespace qm::field {

namespace {

std::size_t vectorHash(engine::Vec2 v) {
  return hashCombine(std::hash<double>{}(v.x), std::hash<double>{}(v.y));
}

}  // namespace

GameState GameState::forVisit(const GameContent& content, engine::Vec2 windowSize) {
  // For a 1280 by 720 window the side is 35 * 720 / 8 = 3150, which puts the player at (1575,
  // 2900).
  const double side = kPlayableTiles * std::min(windowSize.x, windowSize.y) / kTilesOnShortSide;
  // Fields not set below keep their defaults: standing still, an empty bag and a limit of 50,
  // which GameBloc raises when the goods include the Basket.
  GameState state;
  state.position = {side / 2, side - 250};
  state.health = content.health;
  state.difficulty = content.difficulty.value_or(Difficulty::real);
  state.goods = content.goods;
  return state;
}

std::size_t GameState::hash() const {
  std::size_t h = vectorHash(speed);
  // Two different constants stand for true and false; the goods flags below use the same pair.
  h = hashCombine(h, moving ? 1231 : 1237);
  h = hashCombine(h, vectorHash(position));
  h = hashCombine(h, std::hash<double>{}(health));
  h = hashCombine(h, items.hash([](int slot) { return std::hash<int>{}(slot); },
                                [](const PickableItem& item) { return item.hash(); }));
  h = hashCombine(h, std::hash<double>{}(weight));
  h = hashCombine(h, std::hash<double>{}(maxWeight));
  h = hashCombine(h, static_cast<std::size_t>(indexOf(difficulty)));
  return hashCombine(h, goods.hash([](allGoods g) { return static_cast<std::size_t>(indexOf(g)); },
                                   [](bool b) { return b ? std::size_t{1231} : 1237; }));
}

std::string GameState::toString() const {
  // Inside this member the name toString means the member itself, so the free functions need their
  // namespace spelled out.
  std::string out = "GameState(speed: " + field::toString(speed);
  out += ", moving: " + boolText(moving);
  out += ", position: " + field::toString(position);
  out += ", health: " + shortestDouble(health);
  out += ", items: " + field::toString(items);
  out += ", weight: " + shortestDouble(weight);
  out += ", maxWeight: " + shortestDouble(maxWeight);
  out += ", difficulty: " + qm::toString(difficulty);
  out += ", goods: " + qm::toString(goods);
  return out + ")";
}

std::string toString(engine::Vec2 v) {
  return "(" + shortestDouble(v.x) + ", " + shortestDouble(v.y) + ")";
}

std::string toString(const BagItems& items) {
  return items.toString([](int slot) { return std::to_string(slot); },
                        [](const PickableItem& item) { return item.toString(); });
}

}  // namespace qm::field

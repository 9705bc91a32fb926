/*
 * Gives each GameEvent a text form and a hash by visiting the variant with one function object for
 * each purpose. Both objects need an overload for every kind of event, so a new kind does not
 * compile until it has them.
 */
#include "field/game_event.h"

#include <functional>

#include "field/game_state.h"
#include "platform/core/text.h"

namespace qm::field {

namespace {

using namespace game;

struct TextForm {
  std::string operator()(const Move& e) const { return "move(move: " + toString(e.move) + ")"; }
  std::string operator()(const SetPosition& e) const {
    return "setPosition(position: " + toString(e.position) + ")";
  }
  std::string operator()(const Damage& e) const {
    return "damage(damage: " + shortestDouble(e.damage) + ")";
  }
  std::string operator()(const Drop& e) const {
    return "drop(index: " + std::to_string(e.index) + ")";
  }
  std::string operator()(const Pick& e) const { return "pick(item: " + e.item.toString() + ")"; }
};

std::size_t vectorHash(engine::Vec2 v) {
  return hashCombine(std::hash<double>{}(v.x), std::hash<double>{}(v.y));
}

struct HashOf {
  std::size_t operator()(const Move& e) const { return vectorHash(e.move); }
  std::size_t operator()(const SetPosition& e) const { return vectorHash(e.position); }
  std::size_t operator()(const Damage& e) const { return std::hash<double>{}(e.damage); }
  std::size_t operator()(const Drop& e) const { return std::hash<int>{}(e.index); }
  std::size_t operator()(const Pick& e) const { return e.item.hash(); }
};

}  // namespace

// Each overload writes only its own part after the shared prefix: Drop{3} becomes
// "GameEvent.drop(index: 3)".
std::string toString(const GameEvent& event) {
  return "GameEvent." + std::visit(TextForm{}, event);
}

std::size_t hashOf(const GameEvent& event) {
  // The kind's index is mixed in because Move and SetPosition with equal vectors have the same
  // payload hash. Reordering the variant's kinds therefore changes the hashes.
  return hashCombine(event.index(), std::visit(HashOf{}, event));
}

}  // namespace qm::field

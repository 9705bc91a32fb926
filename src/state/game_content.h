#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/ordered_map.h"
#include "state/enums.h"

namespace qm {

using StageFlags = OrderedMap<GameStage, bool>;
using IntMap = OrderedMap<std::int64_t, std::int64_t>;
using GoodsFlags = OrderedMap<allGoods, bool>;

// The record of one play-through: what a save slot holds. A value: copy it and assign fields to
// make a changed one. Fields are in declaration order, which is also the order of the text form
// and of the field numbers in the save file.
struct GameContent {
  // Every field but the name takes its new-game value.
  explicit GameContent(std::optional<std::string> playerName) : name(std::move(playerName)) {}

  std::optional<std::string> name;          // 0: entered once on the title screen
  std::optional<Difficulty> difficulty;     // 1: chosen right after the name
  StageFlags hintShown = {{GameStage::field, false}, {GameStage::tower, false},
                          {GameStage::shop, false}};  // 2: tutorials completed
  IntMap builtTower = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};  // 3: column -> filled cells
  IntMap blocks = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};  // 4: block index -> count
  GameStage stage = GameStage::introduction;  // 5: where a loaded game resumes
  std::int64_t day = 1;                       // 6: counted from 1
  GoodsFlags goods = {{allGoods::Basket, false}, {allGoods::Jacket, false},
                      {allGoods::Phone, false}, {allGoods::Shoe, false}};  // 7: goods bought
  std::optional<std::int64_t> savePosition;  // 8: slot 0, 1 or 2
  double money = 5.0;                        // 9: savings in dollars
  double health = 1.0;                       // 10: carried into the next field visit, 0 to 1

  friend bool operator==(const GameContent&, const GameContent&) = default;
  std::size_t hash() const;
  // "GameContent(name: Bob, difficulty: Difficulty.real, hintShown: {...}, ...)".
  std::string toString() const;
};

// Text forms of the maps and values that records print.
std::string toString(const StageFlags& flags);
std::string toString(const IntMap& map);
std::string toString(const GoodsFlags& flags);
inline std::string boolText(bool b) { return b ? "true" : "false"; }

}  // namespace qm

template <>
struct std::hash<qm::GameContent> {
  std::size_t operator()(const qm::GameContent& c) const { return c.hash(); }
};

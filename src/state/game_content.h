#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/ordered_map.h"
#include "state/enums.h"
#include "state/money.h"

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

  std::optional<std::string> name;       // 0: entered once on the title screen
  std::optional<Difficulty> difficulty;  // 1: chosen right after the name
  StageFlags hintShown = {{GameStage::field, false},
                          {GameStage::tower, false},
                          {GameStage::shop, false}};                 // 2: tutorials completed
  IntMap builtTower = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};      // 3: column -> filled cells
  IntMap blocks = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};  // 4: block index -> count
  GameStage stage = GameStage::introduction;  // 5: where a loaded game resumes
  std::int64_t day = 1;                       // 6: counted from 1
  GoodsFlags goods = {{allGoods::Basket, false},
                      {allGoods::Jacket, false},
                      {allGoods::Phone, false},
                      {allGoods::Shoe, false}};  // 7: goods bought
  std::optional<std::int64_t> savePosition;      // 8: slot 0, 1 or 2
  Money money = dollarsOf(5);                    // 9: savings; saved as dollars
  double health = 1.0;                           // 10: carried into the next field visit, 0 to 1

  friend bool operator==(const GameContent&, const GameContent&) = default;
  std::size_t hash() const;
  // "GameContent(name: Bob, difficulty: Difficulty.real, hintShown: {...}, ...)".
  std::string toString() const;
};

// What a record can hold in any play-through. A record read back from a save with a value outside
// these bounds takes a new game's value there instead (withinBounds), just as an enumeration byte
// without a member reads as the first member: whatever a save file holds, the game can play it.
//
// Block indices are 0 to 6, the kinds of the block catalogue (tower/building_block.h).
inline constexpr std::int64_t kBlockKinds = 7;
// Tower columns are 0 to 4, as in a new game. No play-through builds anywhere near this high (a
// day brings at most four blocks of five cells); the bound keeps the tower rules, which list a
// column's cells one by one, within memory.
inline constexpr std::int64_t kMaxTowerHeight = 10'000;
// Days and block counts go up by one at a time; past 2^53 a double (as they are stored) can no
// longer hold them exactly.
inline constexpr std::int64_t kMaxCount = std::int64_t{1} << 53;
// Savings beyond a trillion dollars in either direction are no play-through's: a save holding them
// reads as a new game's savings.
inline constexpr double kMaxSavedDollars = 1e12;
// Save slots are 0, 1 and 2.
inline constexpr std::int64_t kSlotCount = 3;

// `content` with every value outside the bounds above replaced: a day below 1 or past kMaxCount
// reads as 1, health outside 0 to 1 as 1.0, a save
// position other than 0, 1 or 2 as absent; the tower holds exactly the columns 0 to 4, each with
// its stored height if that lies in 0 to kMaxTowerHeight and 0 otherwise; the held blocks keep
// only block indices, each with its stored count if that lies in 0 to kMaxCount and 0 otherwise.
// A record within the bounds comes back unchanged, its maps in their order.
GameContent withinBounds(GameContent content);

// Text forms of the maps and values that records print.
std::string toString(const StageFlags& flags);
std::string toString(const IntMap& map);
std::string toString(const GoodsFlags& flags);
inline std::string boolText(bool b) {
  return b ? "true" : "false";
}

}  // namespace qm

template <>
struct std::hash<qm::GameContent> {
  std::size_t operator()(const qm::GameContent& c) const { return c.hash(); }
};

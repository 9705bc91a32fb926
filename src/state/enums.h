#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qm {

// Enumerations are stored and switched on by index (declaration order): never reorder members.

// The stage of the day loop; the root screen shows one screen per stage.
enum class GameStage : std::uint8_t {
  cover,
  field,
  introduction,
  tower,
  shop,
  day,
  ending,
  wallet
};
inline constexpr int kGameStageCount = 8;

enum class Difficulty : std::uint8_t { simple, real, tough };
inline constexpr int kDifficultyCount = 3;

// The shop's goods. Members are capitalised: they are also the goods' names.
enum class allGoods : std::uint8_t { Shoe, Jacket, Phone, Basket };
inline constexpr int kAllGoodsCount = 4;

// "GameStage.cover", "Difficulty.real", "allGoods.Shoe".
std::string toString(GameStage stage);
std::string toString(Difficulty difficulty);
std::string toString(allGoods good);

// The member with this index, or the first member for an index without one (how saves read them).
GameStage gameStageFromIndex(int index);
Difficulty difficultyFromIndex(int index);
allGoods allGoodsFromIndex(int index);

inline int indexOf(GameStage v) {
  return static_cast<int>(v);
}
inline int indexOf(Difficulty v) {
  return static_cast<int>(v);
}
inline int indexOf(allGoods v) {
  return static_cast<int>(v);
}

}  // namespace qm

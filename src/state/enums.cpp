/*
 * Turns the enumerations into text and stored indexes back into members. Both ways rest on the
 * declaration order in enums.h.
 */
#include "state/enums.h"

namespace qm {

namespace {
// Looked up by index, so the names must stand in the order of the members. A name left out still
// compiles and leaves a null pointer at the end of the array.
constexpr std::array<const char*, kGameStageCount> kStageNames = {
    "cover", "field", "introduction", "tower", "shop", "day", "ending", "wallet"};
constexpr std::array<const char*, kDifficultyCount> kDifficultyNames = {"simple", "real", "tough"};
constexpr std::array<const char*, kAllGoodsCount> kGoodsNames = {"Shoe", "Jacket", "Phone",
                                                                 "Basket"};
}  // namespace

std::string toString(GameStage stage) {
  return std::string("GameStage.") + kStageNames[indexOf(stage)];
}
std::string toString(Difficulty difficulty) {
  return std::string("Difficulty.") + kDifficultyNames[indexOf(difficulty)];
}
std::string toString(allGoods good) {
  return std::string("allGoods.") + kGoodsNames[indexOf(good)];
}

// The range is checked before the cast: 7 gives wallet, while 8 and -1 give cover.
GameStage gameStageFromIndex(int index) {
  return index >= 0 && index < kGameStageCount ? static_cast<GameStage>(index) : GameStage::cover;
}
Difficulty difficultyFromIndex(int index) {
  return index >= 0 && index < kDifficultyCount ? static_cast<Difficulty>(index)
                                                : Difficulty::simple;
}
allGoods allGoodsFromIndex(int index) {
  return index >= 0 && index < kAllGoodsCount ? static_cast<allGoods>(index) : allGoods::Shoe;
}

}  // namespace qm

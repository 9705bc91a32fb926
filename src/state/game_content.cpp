/*
 * Hashes, prints and bounds the play-through record. The hash and the text form both take the
 * fields in declaration order and hand the maps functions for their keys and values. withinBounds
 * works on its own copy of a record: day, health, save position and the two count maps are checked
 * against the limits in the header and replaced where they break them, and the other fields pass
 * through as they are.
 */
#include "state/game_content.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/text.h"

namespace qm {

namespace {
template <class E>
std::size_t enumHash(E e) {
  return std::hash<int>{}(static_cast<int>(e));
}
std::size_t intHash(std::int64_t v) {
  return std::hash<std::int64_t>{}(v);
}
std::size_t boolHash(bool v) {
  return v ? 1231 : 1237;
}
}  // namespace

std::string toString(const StageFlags& flags) {
  return flags.toString([](GameStage s) { return toString(s); }, boolText);
}
std::string toString(const IntMap& map) {
  return map.toString([](std::int64_t k) { return std::to_string(k); },
                      [](std::int64_t v) { return std::to_string(v); });
}
std::string toString(const GoodsFlags& flags) {
  return flags.toString([](allGoods g) { return toString(g); }, boolText);
}

std::size_t GameContent::hash() const {
  // The leading control byte keeps an absent name apart from an empty one and from a player called
  // "null".
  std::size_t h = std::hash<std::string>{}(name.value_or("\x01null"));
  // The + 1 keeps a difficulty whose own hash is 0 apart from no difficulty, which counts as 0.
  // The save position below does the same for slot 0.
  h = hashCombine(h, difficulty ? enumHash(*difficulty) + 1 : 0);
  h = hashCombine(h, hintShown.hash(enumHash<GameStage>, boolHash));
  h = hashCombine(h, builtTower.hash(intHash, intHash));
  h = hashCombine(h, blocks.hash(intHash, intHash));
  h = hashCombine(h, enumHash(stage));
  h = hashCombine(h, intHash(day));
  h = hashCombine(h, goods.hash(enumHash<allGoods>, boolHash));
  h = hashCombine(h, savePosition ? intHash(*savePosition) + 1 : 0);
  h = hashCombine(h, std::hash<std::int64_t>{}(money.inCents()));
  h = hashCombine(h, std::hash<double>{}(health));
  return h;
}

std::string GameContent::toString() const {
  std::string out = "GameContent(name: " + orNull(name);
  // Inside the class a plain toString finds only the member, which takes no arguments, so the free
  // overloads need the qm:: prefix.
  out += ", difficulty: " + (difficulty ? qm::toString(*difficulty) : "null");
  out += ", hintShown: " + qm::toString(hintShown);
  out += ", builtTower: " + qm::toString(builtTower);
  out += ", blocks: " + qm::toString(blocks);
  out += ", stage: " + qm::toString(stage);
  out += ", day: " + std::to_string(day);
  out += ", goods: " + qm::toString(goods);
  out += ", savePosition: " + (savePosition ? std::to_string(*savePosition) : "null");
  out += ", money: " + shortestDouble(money.dollars());
  out += ", health: " + shortestDouble(health);
  return out + ")";
}

GameContent withinBounds(GameContent c) {
  // Static, so it is built once and the lambda isColumn can use it without a capture.
  static const GameContent fresh(std::nullopt);
  if (c.day < 1 || c.day > kMaxCount) c.day = fresh.day;
  // A negated range, because NaN fails both comparisons: health < 0 || health > 1 would let it
  // through.
  if (!(c.health >= 0 && c.health <= 1)) c.health = fresh.health;  // NaN included
  if (c.savePosition && (*c.savePosition < 0 || *c.savePosition >= kSlotCount)) {
    c.savePosition.reset();
  }

  const auto isColumn = [](std::int64_t key) { return fresh.builtTower.contains(key); };
  const auto isBlock = [](std::int64_t key) { return key >= 0 && key < kBlockKinds; };
  // Whether every entry has a key `keep` accepts and a value in 0 to `max`.
  const auto within = [](const IntMap& map, auto keep, std::int64_t max) {
    return std::all_of(map.begin(), map.end(), [&](const auto& entry) {
      return keep(entry.first) && entry.second >= 0 && entry.second <= max;
    });
  };
  // The entries whose key `keep` accepts, each value outside 0 to `max` read as 0.
  const auto bounded = [](const IntMap& map, auto keep, std::int64_t max) {
    IntMap out;
    for (const auto& [key, value] : map) {
      if (keep(key)) out.set(key, value >= 0 && value <= max ? value : 0);
    }
    return out;
  };
  // A record within bounds (every honest one) keeps its maps as read, order included.
  if (c.builtTower.size() != fresh.builtTower.size() ||
      !within(c.builtTower, isColumn, kMaxTowerHeight)) {
    // The size is compared above because `within` sees only the entries present and would accept a
    // tower lacking column 3. Example: {0: 4, 9: 2, 1: -1} becomes {0: 4, 1: 0} here, and the loop
    // then adds columns 2, 3 and 4 at height 0.
    IntMap tower = bounded(c.builtTower, isColumn, kMaxTowerHeight);
    for (const auto& [column, height] : fresh.builtTower) {
      if (!tower.contains(column)) tower.set(column, height);
    }
    c.builtTower = std::move(tower);
  }
  // Unlike tower columns, missing block indices are not filled in: AddBlock reads an absent count
  // as 0.
  if (!within(c.blocks, isBlock, kMaxCount)) c.blocks = bounded(c.blocks, isBlock, kMaxCount);
  return c;
}

}  // namespace qm

/*
 * Gives events their text form and their hash by visiting the variant. TextForm and HashOf have an
 * overload for each event struct, so a kind added to GlobalEvent needs one in both before
 * std::visit compiles. toString puts the common prefix before the visited text. hashOf mixes in
 * the position of the kind in the variant, so the overloads of HashOf need to tell apart only
 * events of one kind.
 */
#include "state/global_event.h"

#include "platform/core/text.h"

namespace qm {

namespace {

using namespace global;

// The printed names are literals and not the struct names: SetName prints as name, SetDifficulty
// as difficulty.
struct TextForm {
  std::string operator()(const SetName& e) const { return "name(name: " + e.name + ")"; }
  std::string operator()(const SetDifficulty& e) const {
    return "difficulty(difficulty: " + toString(e.difficulty) + ")";
  }
  std::string operator()(const ChangeStage& e) const {
    return "changeStage(stage: " + toString(e.stage) + ")";
  }
  std::string operator()(const UpdateBlock& e) const {
    return "updateBlock(blocks: " + toString(e.blocks) + ")";
  }
  std::string operator()(const UpdateTower& e) const {
    return "updateTower(towerbuilt: " + toString(e.towerbuilt) + ")";
  }
  std::string operator()(const AddBlock& e) const {
    return "addBlock(blocks: " + toString(e.blocks) + ")";
  }
  std::string operator()(const DayPass&) const { return "dayPass()"; }
  std::string operator()(const SetSavePosition& e) const {
    return "setSavePosition(position: " + std::to_string(e.position) + ")";
  }
  std::string operator()(const UpdateMoney& e) const {
    // A plain number of dollars, not Money::text(): 40 cents prints as 0.4, not $0.40.
    return "updateMoney(money: " + shortestDouble(e.money.dollars()) + ")";
  }
  std::string operator()(const Purchase& e) const {
    return "purchase(good: " + e.good.toString() + ")";
  }
  std::string operator()(const Quit&) const { return "quit()"; }
  std::string operator()(const LoadGame& e) const {
    return "loadGame(game: " + e.game.toString() + ")";
  }
  std::string operator()(const UpdateHealth& e) const {
    return "updateHealth(health: " + shortestDouble(e.health) + ")";
  }
  std::string operator()(const FinishTutorial& e) const {
    return "finishTutorial(stage: " + toString(e.stage) + ")";
  }
};

std::size_t intMapHash(const IntMap& m) {
  // Keys and values are both 64-bit integers, so one function serves for both.
  auto h = [](std::int64_t v) { return std::hash<std::int64_t>{}(v); };
  return m.hash(h, h);
}

// Equal events must hash alike, so an overload may use only what the event's == compares; it may
// leave fields out.
struct HashOf {
  std::size_t operator()(const SetName& e) const { return std::hash<std::string>{}(e.name); }
  std::size_t operator()(const SetDifficulty& e) const { return indexOf(e.difficulty); }
  std::size_t operator()(const ChangeStage& e) const { return indexOf(e.stage); }
  std::size_t operator()(const UpdateBlock& e) const { return intMapHash(e.blocks); }
  std::size_t operator()(const UpdateTower& e) const { return intMapHash(e.towerbuilt); }
  std::size_t operator()(const AddBlock& e) const { return intMapHash(e.blocks); }
  // There is no field to hash; the variant index tells this event from Quit, which also gives 0.
  std::size_t operator()(const DayPass&) const { return 0; }
  std::size_t operator()(const SetSavePosition& e) const { return e.position; }
  std::size_t operator()(const UpdateMoney& e) const {
    return std::hash<std::int64_t>{}(e.money.inCents());
  }
  std::size_t operator()(const Purchase& e) const {
    // Name and price are enough: equal goods agree in both, and goods that differ only in another
    // field merely collide, which == then settles.
    return hashCombine(std::hash<std::string>{}(e.good.name),
                       std::hash<std::int64_t>{}(e.good.price.inCents()));
  }
  std::size_t operator()(const Quit&) const { return 0; }
  std::size_t operator()(const LoadGame& e) const { return e.game.hash(); }
  std::size_t operator()(const UpdateHealth& e) const { return std::hash<double>{}(e.health); }
  std::size_t operator()(const FinishTutorial& e) const { return indexOf(e.stage); }
};

}  // namespace

std::string toString(const GlobalEvent& event) {
  return "GlobalEvent." + std::visit(TextForm{}, event);
}

std::size_t hashOf(const GlobalEvent& event) {
  // UpdateBlock and AddBlock with the same map have the same inner hash; their indices, 3 and 5,
  // are what sets them apart.
  return hashCombine(event.index(), std::visit(HashOf{}, event));
}

}  // namespace qm

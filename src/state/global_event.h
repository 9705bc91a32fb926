/*
 * Defines the requests that change the stage or the play-through, as plain structs joined in one
 * variant. GlobalBloc has an `on` overload for each struct. Some events replace a field of the
 * record outright, others build on what it holds, so a sender has to know which kind it is using.
 * The defaulted comparisons make two events equal when their data is, and the variant's own ==
 * relies on them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "state/game_content.h"
#include "state/goods.h"

namespace qm {

// The events screens send to GlobalBloc, one struct per kind. The day loop in global_bloc.h says
// what each does and which of them write the slot.
namespace global {

// Starts a new record with this name; a play-through already in the state is dropped, not renamed.
struct SetName {  // GlobalEvent.name
  std::string name;
  friend bool operator==(const SetName&, const SetName&) = default;
};
struct SetDifficulty {  // GlobalEvent.difficulty
  Difficulty difficulty;
  friend bool operator==(const SetDifficulty&, const SetDifficulty&) = default;
};
// For tower, shop, ending and day the record is also saved, so it must have a save position by
// then.
struct ChangeStage {
  GameStage stage;
  friend bool operator==(const ChangeStage&, const ChangeStage&) = default;
};
// Replaces the whole map: an index missing here is gone from the record.
struct UpdateBlock {
  IntMap blocks;
  friend bool operator==(const UpdateBlock&, const UpdateBlock&) = default;
};
struct UpdateTower {
  IntMap towerbuilt;
  friend bool operator==(const UpdateTower&, const UpdateTower&) = default;
};
// Adds to the counts held: {2: 3} with {2: 1, 6: 2} added gives {2: 4, 6: 2}.
struct AddBlock {
  IntMap blocks;
  friend bool operator==(const AddBlock&, const AddBlock&) = default;
};
struct DayPass {
  friend bool operator==(const DayPass&, const DayPass&) = default;
};
// Has to come before the events that save, since they need a slot to write to.
struct SetSavePosition {
  std::int64_t position;
  friend bool operator==(const SetSavePosition&, const SetSavePosition&) = default;
};
// The new balance, not a difference.
struct UpdateMoney {
  Money money;
  friend bool operator==(const UpdateMoney&, const UpdateMoney&) = default;
};
struct Purchase {
  Goods good;
  friend bool operator==(const Purchase&, const Purchase&) = default;
};
struct Quit {
  friend bool operator==(const Quit&, const Quit&) = default;
};
struct LoadGame {
  GameContent game;
  friend bool operator==(const LoadGame&, const LoadGame&) = default;
};
struct UpdateHealth {
  double health;
  friend bool operator==(const UpdateHealth&, const UpdateHealth&) = default;
};
struct FinishTutorial {
  GameStage stage;
  friend bool operator==(const FinishTutorial&, const FinishTutorial&) = default;
};

}  // namespace global

using GlobalEvent =
    std::variant<global::SetName, global::SetDifficulty, global::ChangeStage, global::UpdateBlock,
                 global::UpdateTower, global::AddBlock, global::DayPass, global::SetSavePosition,
                 global::UpdateMoney, global::Purchase, global::Quit, global::LoadGame,
                 global::UpdateHealth, global::FinishTutorial>;

// "GlobalEvent.changeStage(stage: GameStage.day)" and the like.
std::string toString(const GlobalEvent& event);
std::size_t hashOf(const GlobalEvent& event);

}  // namespace qm

#pragma once

// A loaded record played headless through everything the game does with it: the load, every
// saving event of the day loop, a visit of the tower's rules, and each save written and read back
// as the store would. Shared by a test and the record fuzz target: whatever a save holds, none of
// this may stop the game.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/event_loop.h"
#include "state/game_content.h"
#include "state/game_saver.h"
#include "state/global_bloc.h"
#include "state/goods.h"
#include "storage/frame_encoder.h"
#include "storage/record_adapters.h"
#include "storage/save_repo.h"
#include "tower/tower_bloc.h"

namespace qm::test {

// Takes the saves of one play-through in slot `slot`, encodes each as the store would and reads
// it back. `fault` holds the first thing that went wrong.
class ReadBackSaver final : public GameSaver {
 public:
  explicit ReadBackSaver(std::int64_t slot) : slot_(slot), codec_(makeGameCodec()) {}

  void saveGame(std::int64_t position, const GameContent& content) override {
    ++saves;
    if (fault) return;
    if (position != slot_) {
      fault =
          "saved to slot " + std::to_string(position) + ", loaded from " + std::to_string(slot_);
      return;
    }
    ReadableFrame frame;
    const Status encoded = encodeReadableFrame(*codec_, checkGameValue, Key{std::to_string(slot_)},
                                               gameContentValue(content), frame);
    if (!encoded.isOk()) {
      fault = "a save would not read back: " + encoded.message();
      return;
    }
    DecodedFrame decoded;
    if (!decodeFrame(frame.bytes(), *codec_, checkGameValue, decoded).isOk() || !decoded.value) {
      fault = "a save did not decode";
      return;
    }
    const auto back = slotRecord(*decoded.value, slot_);
    if (!back) {
      fault = "a save read back as an empty slot";
    } else if (withinBounds(content) == content && !(*back == content)) {
      // (A record that events pushed past the bounds, say a day after day 2^53, reads back with
      // a new game's value there; every other record reads back as it was saved.)
      fault = "a save read back as another record: " + content.toString();
    }
  }

  int saves = 0;
  std::optional<std::string> fault;

 private:
  std::int64_t slot_;
  std::shared_ptr<const ValueCodec> codec_;
};

// Loads `loaded` (as the load page hands it over from slot `slot`) and plays it on `loop`.
// Returns the first fault, or nothing.
inline std::optional<std::string> playLoadedRecord(const GameContent& loaded, std::int64_t slot,
                                                   EventLoop& loop) {
  ReadBackSaver saver(slot);
  GlobalBloc bloc(saver, loop);
  auto send = [&](GlobalEvent event) {
    bloc.add(std::move(event));
    loop.runDue();
  };
  send(global::LoadGame{loaded});
  send(global::ChangeStage{GameStage::tower});
  {
    // The tower screen offers the kinds the player holds, and drops them over every column.
    TowerBloc tower(bloc, loop);
    const IntMap held = bloc.state().gameContent->blocks;
    for (const auto& [index, count] : held) {
      if (count <= 0) continue;
      for (int column = -1; column <= 5; column += 3) {
        tower.add(tower::UpdatePosition{column, static_cast<int>(index)});
        tower.add(tower::Accept{static_cast<int>(index)});
        tower.add(tower::Rotate{});
      }
    }
    tower.add(tower::Cancel{});
    loop.runDue();
    // Leaving the tower screen: the tower reported, then the next day.
    tower.close();
    loop.runDue();
    send(global::DayPass{});
  }
  send(global::ChangeStage{GameStage::day});
  send(global::ChangeStage{GameStage::field});
  send(global::FinishTutorial{GameStage::field});
  send(global::AddBlock{IntMap{{0, 1}, {6, 2}}});
  send(global::UpdateMoney{bloc.state().gameContent->money + Money::cents(150)});
  send(global::UpdateHealth{0.25});
  send(global::ChangeStage{GameStage::shop});
  for (const Goods& good : availableGoods()) send(global::Purchase{good});
  send(global::ChangeStage{GameStage::tower});
  send(global::ChangeStage{GameStage::ending});
  send(global::ChangeStage{GameStage::wallet});
  send(global::SetSavePosition{slot});
  send(global::Quit{});
  if (!saver.fault && saver.saves < 8) {
    return "the day loop saved only " + std::to_string(saver.saves) + " times";
  }
  return saver.fault;
}

}  // namespace qm::test

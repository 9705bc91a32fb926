#pragma once

#include "platform/bloc/bloc.h"
#include "state/game_saver.h"
#include "state/global_event.h"
#include "state/global_state.h"

namespace qm {

// The top-level state holder: the only place where the stage and the play-through change.
//
// The day loop: cover -> (setSavePosition) introduction -> day -> field -> shop? -> tower -> day...
// and tower -> ending -> wallet -> (quit) cover. The events that write the slot are
// changeStage to tower, shop, ending or day; dayPass; setSavePosition; purchase. Every other change
// reaches the slot with the next of those.
class GlobalBloc : public Bloc<GlobalBloc, GlobalEvent, GlobalState> {
 public:
  // Writes the slots through `saver`, which must outlive the holder.
  explicit GlobalBloc(GameSaver& saver, EventLoop& loop = EventLoop::current());

  // Writes the current play-through to its slot. Does not wait for the file.
  void saveGame();

  void on(const global::SetName& e);
  void on(const global::SetDifficulty& e);
  void on(const global::ChangeStage& e);
  void on(const global::UpdateBlock& e);
  void on(const global::UpdateTower& e);
  void on(const global::AddBlock& e);
  void on(const global::DayPass& e);
  void on(const global::SetSavePosition& e);
  void on(const global::UpdateMoney& e);
  void on(const global::Purchase& e);
  void on(const global::Quit& e);
  void on(const global::LoadGame& e);
  void on(const global::UpdateHealth& e);
  void on(const global::FinishTutorial& e);

 private:
  // The play-through, which every event but name, quit and loadGame needs.
  const GameContent& content() const;
  // Emits the state with `content` and, optionally, a new stage.
  void emitContent(GameContent content, std::optional<GameStage> stage = std::nullopt);

  GameSaver& saver_;
};

}  // namespace qm

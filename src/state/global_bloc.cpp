#include "state/global_bloc.h"

#include <cassert>

namespace qm {

GlobalBloc::GlobalBloc(GameSaver& saver, EventLoop& loop)
    : Bloc(GlobalState{}, loop), saver_(saver) {}

const GameContent& GlobalBloc::content() const {
  assert(state().gameContent && "this event needs a play-through in progress");
  return *state().gameContent;
}

void GlobalBloc::emitContent(GameContent content, std::optional<GameStage> stage) {
  emit(GlobalState{stage.value_or(state().stage), std::move(content)});
}

void GlobalBloc::saveGame() {
  const GameContent& c = content();
  assert(c.savePosition && "saving needs a save position");
  saver_.saveGame(*c.savePosition, c);
}

void GlobalBloc::on(const global::SetName& e) {
  emit(GlobalState{state().stage, GameContent(e.name)});
}

void GlobalBloc::on(const global::SetDifficulty& e) {
  GameContent c = content();
  c.difficulty = e.difficulty;
  emitContent(std::move(c));
}

void GlobalBloc::on(const global::ChangeStage& e) {
  switch (e.stage) {
    case GameStage::tower:
    case GameStage::shop:
    case GameStage::ending:
    case GameStage::day: {
      // The stages a loaded game can resume at are remembered in the record and saved.
      GameContent c = content();
      c.stage = e.stage;
      emitContent(std::move(c), e.stage);
      saveGame();
      break;
    }
    case GameStage::cover:
    case GameStage::field:
    case GameStage::introduction:
    case GameStage::wallet:
      // Passing stages: the record keeps the stage it would resume at.
      emitContent(content(), e.stage);
      break;
  }
}

void GlobalBloc::on(const global::UpdateBlock& e) {
  GameContent c = content();
  c.blocks = e.blocks;
  emitContent(std::move(c));
}

void GlobalBloc::on(const global::UpdateTower& e) {
  GameContent c = content();
  c.builtTower = e.towerbuilt;
  emitContent(std::move(c));
}

void GlobalBloc::on(const global::AddBlock& e) {
  GameContent c = content();
  for (const auto& [index, count] : e.blocks) c.blocks.set(index, c.blocks.get(index, 0) + count);
  emitContent(std::move(c));
}

void GlobalBloc::on(const global::DayPass&) {
  // The record goes to the new day's card too. Left on `tower`, a slot written here would reopen
  // the tower screen on loading and pass the night a second time, a day lost to the player.
  GameContent c = content();
  c.day += 1;
  c.stage = GameStage::day;
  emitContent(std::move(c), GameStage::day);
  saveGame();
}

void GlobalBloc::on(const global::SetSavePosition& e) {
  GameContent c = content();
  c.savePosition = e.position;
  emitContent(std::move(c), GameStage::introduction);
  saveGame();
}

void GlobalBloc::on(const global::UpdateMoney& e) {
  GameContent c = content();
  c.money = e.money;
  emitContent(std::move(c));
}

void GlobalBloc::on(const global::Purchase& e) {
  // The shop checks the price and the ownership before it sends this.
  GameContent c = content();
  c.goods.set(e.good.kind, true);
  c.money -= e.good.price;
  emitContent(std::move(c));
  saveGame();
}

void GlobalBloc::on(const global::Quit&) {
  emit(GlobalState{GameStage::cover, std::nullopt});
}

void GlobalBloc::on(const global::LoadGame& e) {
  emit(GlobalState{e.game.stage, e.game});
}

void GlobalBloc::on(const global::UpdateHealth& e) {
  GameContent c = content();
  c.health = e.health;
  emitContent(std::move(c));
}

void GlobalBloc::on(const global::FinishTutorial& e) {
  GameContent c = content();
  c.hintShown.set(e.stage, true);
  emitContent(std::move(c));
}

}  // namespace qm

#include "field/game_bloc.h"

#include "field/overlay_keys.h"

namespace qm::field {

GameBloc::GameBloc(GameState initial, EventLoop& loop) : Bloc(std::move(initial), loop) {
  if (state().owns(allGoods::Basket)) {
    GameState s = state();
    s.maxWeight = kBasketMaxWeight;
    emit(std::move(s));
  }
}

std::optional<std::string> GameBloc::shouldPick(const PickableItem& item) const {
  if (state().items.size() >= kBagSlots) return overlays::kOveritem;
  if (state().weight + item.weight() > state().maxWeight) return overlays::kOverload;
  return std::nullopt;
}

GameState GameBloc::next() const {
  GameState s = state();
  s.moving = false;
  return s;
}

void GameBloc::onMove(const game::Move& e) {
  GameState s = next();
  s.speed = e.move;
  emit(std::move(s));
}

void GameBloc::onSetPosition(const game::SetPosition& e) {
  GameState s = next();
  s.position = e.position;
  emit(std::move(s));
}

void GameBloc::onDamage(const game::Damage& e) {
  GameState s = next();
  const double taken = s.owns(allGoods::Basket) ? e.damage : kDamageWithoutBasket * e.damage;
  s.health -= taken;
  emit(std::move(s));
}

void GameBloc::onDrop(const game::Drop& e) {
  const PickableItem* dropped = state().items.find(e.index);
  if (!dropped) return;
  GameState s = next();
  s.weight -= dropped->weight();
  BagItems kept;
  for (const auto& [slot, item] : state().items) {
    if (slot != e.index) kept.set(slot, item);
  }
  s.items = std::move(kept);
  emit(std::move(s));
}

void GameBloc::onPick(const game::Pick& e) {
  // Two pickups touched in the same frame both ask shouldPick before either pick is handled, so
  // a pick can meet a full bag. The bag has no slot for it then, and the piece, already gone from
  // the field, is lost.
  for (int slot = 0; slot < kBagSlots; ++slot) {
    if (state().items.contains(slot)) continue;
    GameState s = next();
    s.items = s.items.with(slot, e.item);
    s.weight += e.item.weight();
    emit(std::move(s));
    return;
  }
}

}  // namespace qm::field

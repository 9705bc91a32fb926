#include "field/game_bloc.h"

#include <algorithm>
#include <cassert>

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
  double weight = state().weight;
  for (const PickableItem& pending : pendingPicks_) weight += pending.weight();
  if (state().items.size() + pendingPicks_.size() >= kBagSlots) return overlays::kOveritem;
  if (weight + item.weight() > state().maxWeight) return overlays::kOverload;
  return std::nullopt;
}

std::optional<std::string> GameBloc::pick(const PickableItem& item) {
  auto refusal = shouldPick(item);
  if (refusal) return refusal;
  pendingPicks_.push_back(item);
  add(game::Pick{item});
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

void GameBloc::setAssist(bool on, int damageTakenPercent) {
  assert(damageTakenPercent > 0 && damageTakenPercent <= 100 &&
         "GameBloc: damage taken in percent");
  damageTakenPercent_ = damageTakenPercent;
  assisted_ = assisted_ || on;
}

void GameBloc::onDamage(const game::Damage& e) {
  GameState s = next();
  double taken = s.owns(allGoods::Basket) ? e.damage : kDamageWithoutBasket * e.damage;
  // The Jacket protects on top of the rest, Basket or not: it is what the shop sells it for.
  if (s.owns(allGoods::Jacket)) taken *= kDamageThroughJacket;
  if (damageTakenPercent_ != 100) taken *= damageTakenPercent_ / 100.0;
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
  // The pick is in the state from here on; it no longer counts as pending. Equal items weigh the
  // same, so which of two equal ones is let go does not matter.
  if (auto sent = std::find(pendingPicks_.begin(), pendingPicks_.end(), e.item);
      sent != pendingPicks_.end()) {
    pendingPicks_.erase(sent);
  }
  // Senders ask first (pick() does), so a full bag never meets a pick from the field.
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

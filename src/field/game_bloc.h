#pragma once

#include <optional>
#include <string>
#include <vector>

#include "field/game_event.h"
#include "field/game_state.h"
#include "platform/bloc/bloc.h"

namespace qm::field {

// The weight limit of the bag with the Basket.
inline constexpr double kBasketMaxWeight = 70;
// The part of a hazard's damage that reaches a player without the Basket.
inline constexpr double kDamageWithoutBasket = 0.7;
// The part of what would reach him that still does when he wears the Jacket.
inline constexpr double kDamageThroughJacket = 0.7;

// The field's state holder for one visit: the player's walking direction, position, health and
// bag. The field's components send it events; it also decides whether an item may be picked.
class GameBloc : public Bloc<GameBloc, GameEvent, GameState> {
 public:
  // Starts from `initial`; with the Basket the bag's limit becomes 70.
  explicit GameBloc(GameState initial, EventLoop& loop = EventLoop::current());

  // Why the bag cannot take `item`: "Overitem" when all its slots are used, "Overload" when the
  // item would take the weight over the limit (reaching the limit is allowed); nothing when it
  // can. The answers are the keys of the field screen's overlays. Picks sent through pick() and
  // not handled yet count as in the bag already.
  std::optional<std::string> shouldPick(const PickableItem& item) const;
  // A pickup's touch: when shouldPick has nothing against `item`, sends `pick` with it and counts
  // it against the bag's limits from this moment, not only once the event is handled, so that
  // two pieces touched in the same frame cannot both take the last slot or the last of the load.
  // Returns shouldPick's answer; a refused item is not sent.
  std::optional<std::string> pick(const PickableItem& item);

  // The player's assist for the rest of the visit: how much of each hit's damage he takes, in
  // percent (100 as made). The visit counts as assisted once any assist was on in it.
  void setAssist(bool on, int damageTakenPercent);
  // True when the assist was on at any moment of this visit (the day summary says so).
  bool assisted() const { return assisted_; }

  void on(const game::Move& e) { onMove(e); }
  void on(const game::SetPosition& e) { onSetPosition(e); }
  void on(const game::Damage& e) { onDamage(e); }
  void on(const game::Drop& e) { onDrop(e); }
  void on(const game::Pick& e) { onPick(e); }

 private:
  // Each handler copies the state, writes `moving` = false and what it is about, and emits.
  void onMove(const game::Move& e);
  void onSetPosition(const game::SetPosition& e);
  // Health goes down by the damage, or by 70 % of it without the Basket; the Jacket lets 70 % of
  // that through; the assist's damage taken scales what is left.
  void onDamage(const game::Damage& e);
  // Takes the item out of its slot; a slot without an item changes nothing.
  void onDrop(const game::Drop& e);
  // Puts the item into the lowest free slot.
  void onPick(const game::Pick& e);

  // The current state with `moving` cleared, ready for a handler's change.
  GameState next() const;

  // Items sent by pick() whose events have not been handled yet, in the order sent.
  std::vector<PickableItem> pendingPicks_;
  int damageTakenPercent_ = 100;
  bool assisted_ = false;
};

}  // namespace qm::field

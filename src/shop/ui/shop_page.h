#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/catalogue.h"
#include "platform/ui/screen.h"
#include "state/goods.h"

namespace qm {

struct GameContent;

// The screen of the shop stage: every good of availableGoods() in its own place, those owned
// marked "Owned"; the savings; a selection and "Purchase"; and "Leave the shop" to the tower.
// Rebuilt on every state of GlobalBloc; needs a loaded play-through.
//
// The shop answers every press of "Purchase" in one line above it (keyed "shop-answer"):
// what was bought, or why nothing was ("You need $2.50; you have $1.90"). A bought good keeps its
// place, so the next good never moves under the pointer. Once everything is owned the line's
// place shows the sold-out sign instead (keyed "shop-sold-out").
//
// After a purchase the selection is cleared, so the same good cannot be bought twice by pressing
// "Purchase" again (the purchase event itself would happily charge for it each time).
class ShopPage final : public ui::Screen {
 public:
  // TRANSLATORS: {good} is the name of a good of the shop ("Shoe").
  static constexpr const char* kBoughtAnswer = N_("You bought the {good}.");
  ShopPage() = default;
  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

  // The selected good's kind, if any.
  std::optional<allGoods> selected() const { return selected_; }
  // The shop's answer to the last press of "Purchase"; empty before the first and after a new
  // selection.
  const std::string& answer() const { return answer_; }

 private:
  // "Purchase": buys the selected good when it is still offered and the savings cover its price.
  void purchase();
  void select(allGoods kind);
  const GameContent& content();

  ui::WidgetPtr portrait(ui::BuildContext& context, const GameContent& game);
  ui::WidgetPtr landscape(ui::BuildContext& context, const GameContent& game);
  ui::WidgetPtr gridEntry(const Goods& good, bool owned);
  ui::WidgetPtr listEntry(const Goods& good, bool owned);
  // The answer line, or the sold-out sign (drawn `signScale` times its size) once everything is
  // owned; the same height either way.
  ui::WidgetPtr answerArea(const GameContent& game, float width, float signScale);
  ui::WidgetPtr purchaseButton();
  ui::WidgetPtr leaveButton();

  std::optional<allGoods> selected_;
  std::string answer_;
  bool refused_ = false;  // the answer says why nothing was bought
};

namespace shop {

// "your savings: $5.00".
std::string savingsText(Money money);

// How many columns the portrait grid of the shop has in a window `width` wide.
int columnsFor(float width);

}  // namespace shop

}  // namespace qm

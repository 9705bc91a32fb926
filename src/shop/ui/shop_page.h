#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/screen.h"
#include "state/goods.h"

namespace qm {

struct GameContent;

// The screen of the shop stage: the goods of availableGoods() not owned yet, the savings, a
// selection and "Purchase", and "Quit" to the tower. Rebuilt on every state of GlobalBloc; needs
// a loaded play-through.
//
// After a purchase the selection is cleared, so the same good cannot be bought twice by pressing
// "Purchase" again (the purchase event itself would happily charge for it each time).
class ShopPage final : public ui::Screen {
 public:
  ShopPage() = default;
  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

  // The selected good's kind, if any.
  std::optional<allGoods> selected() const { return selected_; }

 private:
  // "Purchase": buys the selected good when it is still offered and the savings cover its price.
  void purchase();
  void select(allGoods kind);
  const GameContent& content();

  ui::WidgetPtr portrait(ui::BuildContext& context, const GameContent& game);
  ui::WidgetPtr landscape(ui::BuildContext& context, const GameContent& game);
  ui::WidgetPtr gridEntry(const Goods& good);
  ui::WidgetPtr listEntry(const Goods& good);
  ui::WidgetPtr purchaseButton();
  ui::WidgetPtr quitButton();

  std::optional<allGoods> selected_;
};

namespace shop {

// "your savings: $5.00".
std::string savingsText(Money money);

// How many columns the portrait grid of the shop has in a window `width` wide.
int columnsFor(float width);

}  // namespace shop

}  // namespace qm

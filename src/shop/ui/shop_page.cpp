#include "shop/ui/shop_page.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/decoration.h"
#include "platform/ui/gesture.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "shop/shop_rules.h"
#include "state/global_bloc.h"

namespace qm {

namespace {

constexpr float kCellWidth = 150;  // the portrait grid has one column per 150 pixels
constexpr float kButtonWidth = 160;
constexpr float kListMaxHeight = 500;  // the landscape list
constexpr float kEntryMargin = 8;

const ui::Color kFrameSelected = ui::colors::white;
const ui::Color kFrameIdle = ui::colors::white.withAlpha(0.3f);

ui::WidgetPtr title() {
  return ui::text("Shop", {.family = "Destroy", .size = 36});
}

ui::WidgetPtr picture(const Goods& good) {
  return ui::image("assets/images/" + good.image + ".png", {.width = 64, .height = 64});
}

// The outlined frame every entry sits in, brighter when the good is selected.
ui::WidgetPtr frame(bool selected, ui::EdgeInsets padding, ui::WidgetPtr child) {
  return ui::container(
      {.margin = ui::EdgeInsets::all(kEntryMargin),
       .padding = padding,
       .decoration = {.borderColor = selected ? kFrameSelected : kFrameIdle, .radius = 12}},
      std::move(child));
}

}  // namespace

namespace shop {

std::string savingsText(Money money) {
  return "your savings: " + money.text();
}

int columnsFor(float width) {
  return std::max(1, static_cast<int>(std::floor(width / kCellWidth)));
}

}  // namespace shop

void ShopPage::initState() {
  watch(context().read<GlobalBloc>());
}

const GameContent& ShopPage::content() {
  const GlobalState& state = context().read<GlobalBloc>().state();
  assert(state.gameContent && "ShopPage: the shop needs a loaded play-through");
  return *state.gameContent;
}

void ShopPage::select(allGoods kind) {
  selected_ = kind;
  markNeedsBuild();
}

void ShopPage::purchase() {
  if (!selected_) return;
  const GameContent& game = content();
  const auto& goods = availableGoods();
  const auto good = std::find_if(goods.begin(), goods.end(),
                                 [&](const Goods& g) { return g.kind == *selected_; });
  assert(good != goods.end() && "ShopPage: the selected kind is not in the catalogue");
  // A good already owned is not for sale any more (the selection is cleared after each purchase,
  // so that only guards against a purchase event that has not been handled yet); a price equal
  // to the savings may be paid.
  if (!shop::canBuy(*good, game)) return;
  selected_.reset();
  markNeedsBuild();
  context().read<GlobalBloc>().add(global::Purchase{*good});
}

ui::WidgetPtr ShopPage::purchaseButton() {
  return ui::keyed("shop-purchase",
                   ui::elevatedButton("Purchase", [this] { purchase(); },
                                      {.fontSize = 20, .width = kButtonWidth, .height = 44}));
}

ui::WidgetPtr ShopPage::quitButton() {
  return ui::keyed(
      "shop-quit",
      ui::filledTonalButton(
          "Quit",
          [this] { context().read<GlobalBloc>().add(global::ChangeStage{GameStage::tower}); },
          {.fontSize = 20, .width = kButtonWidth, .height = 44}));
}

ui::WidgetPtr ShopPage::gridEntry(const Goods& good) {
  const bool selected = selected_ == good.kind;
  return ui::keyed(
      "good-" + good.name,
      ui::gestureDetector(
          {.onTap = [this, kind = good.kind] { select(kind); }, .focusable = true},
          frame(
              selected, ui::EdgeInsets::all(4),
              ui::column({ui::expanded(picture(good)),
                          ui::text(good.name, {.size = 18, .fit = ui::TextFit::scaleDown}),
                          ui::text(good.price.text(), {.size = 16, .fit = ui::TextFit::scaleDown})},
                         {.main = ui::MainAxisAlignment::center, .spacing = 4}))));
}

ui::WidgetPtr ShopPage::listEntry(const Goods& good) {
  const bool selected = selected_ == good.kind;
  return ui::keyed("good-" + good.name,
                   ui::gestureDetector(
                       {.onTap = [this, kind = good.kind] { select(kind); }, .focusable = true},
                       frame(selected, ui::EdgeInsets::all(8),
                             ui::row({picture(good), ui::sizedBox({.width = 12}),
                                      ui::column({ui::text(good.name, {.size = 20}),
                                                  ui::text(good.price.text(), {.size = 16})},
                                                 {.cross = ui::CrossAxisAlignment::start,
                                                  .size = ui::MainAxisSize::min,
                                                  .spacing = 4}),
                                      ui::sizedBox({.width = 24}),
                                      ui::expanded(ui::text(good.description, {.size = 16}))}))));
}

ui::WidgetPtr ShopPage::portrait(ui::BuildContext& context, const GameContent& game) {
  ui::Children entries;
  for (const Goods& good : shop::offeredGoods(game)) entries.add(gridEntry(good));

  std::string description;
  if (selected_) {
    for (const Goods& good : availableGoods()) {
      if (good.kind == *selected_) description = good.description;
    }
  }
  const float width = context.windowSize().width;
  return ui::column(
      {ui::sizedBox({.height = 18}), title(), ui::sizedBox({.height = 12}),
       ui::text(shop::savingsText(game.money), {.size = 24}), ui::sizedBox({.height = 24}),
       // A blank line keeps the grid in place while nothing is selected.
       ui::sizedBox({.height = 24}, ui::center(ui::text(description.empty() ? " " : description,
                                                        {.size = 16,
                                                         .align = ui::TextAlign::center,
                                                         .fit = ui::TextFit::scaleDown,
                                                         .maxWidth = std::max(0.f, width - 24)}))),
       ui::expanded(
           ui::scrollView(ui::grid(std::move(entries), {.columns = shop::columnsFor(width)}))),
       purchaseButton(), ui::sizedBox({.height = 12}), quitButton(), ui::sizedBox({.height = 18})},
      {.main = ui::MainAxisAlignment::center});
}

ui::WidgetPtr ShopPage::landscape(ui::BuildContext& context, const GameContent& game) {
  ui::Children entries;
  for (const Goods& good : shop::offeredGoods(game)) entries.add(listEntry(good));

  const ui::Size window = context.windowSize();
  ui::WidgetPtr controls = ui::padding(
      ui::EdgeInsets::all(24), ui::column({title(), ui::sizedBox({.height = 24}),
                                           ui::text(shop::savingsText(game.money), {.size = 24}),
                                           ui::sizedBox({.height = 24}), purchaseButton(),
                                           ui::sizedBox({.height = 12}), quitButton()},
                                          {.main = ui::MainAxisAlignment::center}));
  ui::WidgetPtr list = ui::keyed(
      "shop-list",
      ui::sizedBox(
          {.width = window.width * 2 / 3, .height = std::min(kListMaxHeight, window.height)},
          ui::scrollView(ui::column(std::move(entries), {.cross = ui::CrossAxisAlignment::stretch,
                                                         .size = ui::MainAxisSize::min}))));
  return ui::row({std::move(controls), ui::expanded(ui::center(std::move(list)))});
}

ui::WidgetPtr ShopPage::build(ui::BuildContext& context) {
  const GameContent& game = content();
  return ui::coloredBox(ui::colors::black,
                        context.isLandscape() ? landscape(context, game) : portrait(context, game));
}

}  // namespace qm

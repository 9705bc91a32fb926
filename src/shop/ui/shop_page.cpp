/*
 * Draws the shop and handles its presses. A tap on an entry goes to select, the button to
 * purchase, which asks shop::refusal and either keeps the reason as the answer or sends a purchase
 * event to GlobalBloc. The page changes no money or goods itself: it watches the bloc and is built
 * again from the bloc's state, while only the selection and the answer live here. Portrait and
 * landscape arrange the same parts differently, so both share the buttons, the answer area and the
 * entries' keys.
 */
#include "shop/ui/shop_page.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/catalogue.h"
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

constexpr float kCellWidth = 150;      // the portrait grid has one column per 150 pixels
constexpr float kButtonWidth = 200;    // "Leave the shop" on one line
constexpr float kListMaxHeight = 500;  // the landscape list
constexpr float kEntryMargin = 8;
// The sold-out sign's picture is 72 x 48 pixels; the answer line's place has room for it, drawn
// `scale` times, and a line of text under it.
constexpr float kSignWidth = 72;
constexpr float kSignHeight = 48;
constexpr float kLandscapeSignScale = 2;
constexpr float kPortraitSignScale = 3;
// Comes to 48 * 2 + 54 = 150 in landscape and 48 * 3 + 54 = 198 in portrait. The height does not
// depend on what is shown, so the buttons below stay put when an answer comes or goes.
float answerHeight(float signScale) {
  return kSignHeight * signScale + 54;
}
// Owned goods are shown faded, marked in the dusk's orange; refusals read in the red of the art.
constexpr float kOwnedOpacity = 0.45f;
constexpr ui::Color kOwnedMark{247, 186, 112};
constexpr ui::Color kRefusal{238, 122, 86};
constexpr ui::Color kBought{128, 168, 72};

const ui::Color kFrameSelected = ui::colors::white;
const ui::Color kFrameIdle = ui::colors::white.withAlpha(0.3f);

ui::WidgetPtr title() {
  return ui::text(tr("Shop"), {.family = "Destroy", .size = 36});
}

// Only the opacity tells an owned good's picture from another; the size is the same, so buying a
// good does not shift its entry.
ui::WidgetPtr picture(const Goods& good, bool owned) {
  return ui::image("assets/images/" + good.image + ".png",
                   {.width = 64, .height = 64, .opacity = owned ? kOwnedOpacity : 1.f});
}

// What an entry shows under its name: the price, or "Owned" in its place.
ui::WidgetPtr priceOrOwned(const Goods& good, bool owned, float size) {
  if (owned) {
    // The key uses the untranslated name, so the mark can be found in whatever language is shown.
    return ui::keyed(
        "owned-" + good.name,
        ui::text(tr("Owned"), {.size = size, .color = kOwnedMark, .fit = ui::TextFit::scaleDown}));
  }
  return ui::text(good.price.text(), {.size = size, .fit = ui::TextFit::scaleDown});
}

// `kind` must be in the catalogue: the assert is compiled out with NDEBUG, and the end iterator
// would then be dereferenced. The page keeps to this because selected_ is set only from entries
// made from availableGoods().
const Goods& goodOfKind(allGoods kind) {
  const auto& goods = availableGoods();
  const auto good =
      std::find_if(goods.begin(), goods.end(), [&](const Goods& g) { return g.kind == kind; });
  assert(good != goods.end() && "ShopPage: a kind that is not in the catalogue");
  return *good;
}

// The outlined frame every entry sits in, brighter when the good is selected.
ui::WidgetPtr frame(bool selected, ui::EdgeInsets padding, ui::WidgetPtr child) {
  // Selection changes the border's colour and nothing else, so entries do not move when one is
  // picked.
  return ui::container(
      {.margin = ui::EdgeInsets::all(kEntryMargin),
       .padding = padding,
       .decoration = {.borderColor = selected ? kFrameSelected : kFrameIdle, .radius = 12}},
      std::move(child));
}

}  // namespace

namespace shop {

std::string savingsText(Money money) {
  return fmt(tr("your savings: {amount}"), {{"amount", money.text()}});
}

// Rounds down, so a column is not narrower than kCellWidth unless the window itself is: 720 gives
// 4 columns, 320 gives 2, and 100 gives 0, which is raised to 1 because a grid needs a column.
int columnsFor(float width) {
  return std::max(1, static_cast<int>(std::floor(width / kCellWidth)));
}

}  // namespace shop

void ShopPage::initState() {
  // Without this a purchase would not show: the savings and the "Owned" marks are read afresh only
  // when the page is built.
  watch(context().read<GlobalBloc>());
}

// The reference points into the bloc's state, so use it at once and do not keep it past an event
// that may replace that state.
const GameContent& ShopPage::content() {
  const GlobalState& state = context().read<GlobalBloc>().state();
  assert(state.gameContent && "ShopPage: the shop needs a loaded play-through");
  return *state.gameContent;
}

// Owned goods can be selected too; it is purchase that turns them down. The old answer goes
// because it spoke of another press.
void ShopPage::select(allGoods kind) {
  selected_ = kind;
  answer_.clear();
  markNeedsBuild();
}

void ShopPage::purchase() {
  // Asked for up front because each way out below changes the answer, and a refusal sends no event
  // that would cause a rebuild.
  markNeedsBuild();
  if (!selected_) {
    answer_ = tr("Choose a good first.");
    refused_ = true;
    return;
  }
  const GameContent& game = content();
  const Goods& good = goodOfKind(*selected_);
  // A good already owned is not for sale any more; a price equal to the savings may be paid.
  if (const std::optional<std::string> why = shop::refusal(good, game)) {
    answer_ = *why;
    refused_ = true;
    return;
  }
  // Cleared before the event goes out, so a rebuild it sets off already finds nothing selected.
  // `good` refers to the catalogue, not to selected_, and stays usable.
  selected_.reset();
  answer_ = fmt(tr(kBoughtAnswer), {{"good", tr(good.name)}});
  refused_ = false;
  // Sent last, since `game` refers to the state this event is about to change.
  context().read<GlobalBloc>().add(global::Purchase{good});
}

ui::WidgetPtr ShopPage::answerArea(const GameContent& game, float width, float signScale) {
  ui::WidgetPtr inside;
  // Sold out goes before the answer, so after the last purchase the sign takes the place of "You
  // bought the ...".
  if (shop::soldOut(game)) {
    inside = ui::keyed(
        "shop-sold-out",
        ui::column(
            {ui::keyed("sold-out-sign", ui::image("assets/images/sold_out.png",
                                                  {.width = kSignWidth * signScale,
                                                   .height = kSignHeight * signScale})),
             ui::text(tr("You own everything the shop sells."), {.size = 16,
                                                                 .align = ui::TextAlign::center,
                                                                 .fit = ui::TextFit::scaleDown,
                                                                 .maxWidth = width})},
            {.main = ui::MainAxisAlignment::center, .size = ui::MainAxisSize::min, .spacing = 4}));
  } else if (!answer_.empty()) {
    inside = ui::keyed("shop-answer", ui::text(answer_, {.size = 18,
                                                         .color = refused_ ? kRefusal : kBought,
                                                         .align = ui::TextAlign::center,
                                                         .maxWidth = width}));
  }
  // With neither a sign nor an answer the box is left empty but keeps its height.
  return ui::sizedBox({.width = width, .height = answerHeight(signScale)},
                      inside ? ui::center(std::move(inside)) : nullptr);
}

// The button works with nothing selected as well; purchase then answers that a good has to be
// chosen.
ui::WidgetPtr ShopPage::purchaseButton() {
  return ui::keyed("shop-purchase",
                   ui::elevatedButton(tr("Purchase"), [this] { purchase(); },
                                      {.fontSize = 20, .width = kButtonWidth, .height = 44}));
}

// Leaving only changes the stage; the tower's screen follows from that, as the root shows one
// screen per stage.
ui::WidgetPtr ShopPage::leaveButton() {
  return ui::keyed(
      "shop-quit",
      ui::filledTonalButton(
          tr("Leave the shop"),
          [this] { context().read<GlobalBloc>().add(global::ChangeStage{GameStage::tower}); },
          {.fontSize = 20, .width = kButtonWidth, .height = 44}));
}

ui::WidgetPtr ShopPage::gridEntry(const Goods& good, bool owned) {
  // False for every entry while selected_ is empty, since an empty optional equals no kind.
  const bool selected = selected_ == good.kind;
  return ui::keyed(
      "good-" + good.name,
      ui::gestureDetector(
          {.onTap = [this, kind = good.kind] { select(kind); }, .focusable = true},
          frame(selected, ui::EdgeInsets::all(4),
                ui::column({ui::expanded(picture(good, owned)),
                            ui::text(tr(good.name), {.size = 18, .fit = ui::TextFit::scaleDown}),
                            priceOrOwned(good, owned, 16)},
                           {.main = ui::MainAxisAlignment::center, .spacing = 4}))));
}

// Carries the same key as the grid's entry, so a good is found alike in both layouts. The
// description stands in the entry itself here, whereas the grid shows only the selected good's,
// above it.
ui::WidgetPtr ShopPage::listEntry(const Goods& good, bool owned) {
  const bool selected = selected_ == good.kind;
  return ui::keyed(
      "good-" + good.name,
      ui::gestureDetector(
          {.onTap = [this, kind = good.kind] { select(kind); }, .focusable = true},
          frame(selected, ui::EdgeInsets::all(8),
                ui::row({picture(good, owned), ui::sizedBox({.width = 12}),
                         ui::column(
                             {ui::text(tr(good.name), {.size = 20}), priceOrOwned(good, owned, 16)},
                             {.cross = ui::CrossAxisAlignment::start,
                              .size = ui::MainAxisSize::min,
                              .spacing = 4}),
                         ui::sizedBox({.width = 24}),
                         ui::expanded(ui::text(tr(good.description), {.size = 16}))}))));
}

ui::WidgetPtr ShopPage::portrait(ui::BuildContext& context, const GameContent& game) {
  // Every good keeps its place, owned or not.
  ui::Children entries;
  for (const Goods& good : availableGoods()) {
    entries.add(gridEntry(good, shop::owns(game, good.kind)));
  }

  const std::string description = selected_ ? tr(goodOfKind(*selected_).description) : "";
  // The texts keep 12 pixels free on either side; the std::max below stops a window narrower than
  // 24 from giving a negative width.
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
       // The answer comes up beside the button that asked for it.
       answerArea(game, std::max(0.f, width - 24), kPortraitSignScale), purchaseButton(),
       ui::sizedBox({.height = 12}), leaveButton(), ui::sizedBox({.height = 18})},
      {.main = ui::MainAxisAlignment::center});
}

ui::WidgetPtr ShopPage::landscape(ui::BuildContext& context, const GameContent& game) {
  ui::Children entries;
  for (const Goods& good : availableGoods()) {
    entries.add(listEntry(good, shop::owns(game, good.kind)));
  }

  // The controls take the third of the window the list leaves.
  const ui::Size window = context.windowSize();
  const float controlsWidth = window.width / 3;
  // Takes off the padding of 24 on both sides. In a 1280 x 720 window the controls are about 427
  // wide with 379 inside, and the list is about 853 wide and 500 high.
  const float inner = std::max(0.f, controlsWidth - 48);
  ui::WidgetPtr controls = ui::sizedBox(
      {.width = controlsWidth},
      ui::padding(ui::EdgeInsets::all(24),
                  ui::column({title(), ui::sizedBox({.height = 24}),
                              ui::text(shop::savingsText(game.money), {.size = 24}),
                              answerArea(game, inner, kLandscapeSignScale), purchaseButton(),
                              ui::sizedBox({.height = 12}), leaveButton()},
                             {.main = ui::MainAxisAlignment::center})));
  ui::WidgetPtr list = ui::keyed(
      "shop-list",
      ui::sizedBox(
          {.width = window.width * 2 / 3, .height = std::min(kListMaxHeight, window.height)},
          ui::scrollView(ui::column(std::move(entries), {.cross = ui::CrossAxisAlignment::stretch,
                                                         .size = ui::MainAxisSize::min}))));
  return ui::row({std::move(controls), ui::expanded(ui::center(std::move(list)))});
}

ui::WidgetPtr ShopPage::build(ui::BuildContext& context) {
  // Read once per build and handed down, so all parts of the page show the same state.
  const GameContent& game = content();
  return ui::coloredBox(ui::colors::black,
                        context.isLandscape() ? landscape(context, game) : portrait(context, game));
}

}  // namespace qm

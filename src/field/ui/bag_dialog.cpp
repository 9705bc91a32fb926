#include "field/ui/bag_dialog.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "field/ui/item_widget.h"
#include "platform/core/catalogue.h"
#include "platform/core/text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/decoration.h"
#include "platform/ui/gesture.h"
#include "platform/ui/layout.h"
#include "platform/ui/paint.h"
#include "platform/ui/text.h"

namespace qm {

namespace {

constexpr float kMaxBoxWidth = 400;
constexpr float kMargin = 16;   // between the window's edges and the box
constexpr float kPadding = 12;  // inside the box
constexpr float kHeaderHeight = 40;
constexpr float kCloseSide = 36;
constexpr float kGap = 12;
constexpr float kDescriptionHeight = 56;
constexpr int kColumns = 6;
// The bag is laid out for a height of 10/6 of its inner width.
constexpr float kHeightPerWidth = 10.f / 6.f;

const ui::Color kBoxColour{0x20, 0x1A, 0x18};
const ui::Color kScrim = ui::colors::black.withAlpha(0.3f);
const ui::Color kDetailFrame = ui::colors::white.withAlpha(0.5f);

// A cross drawn in white, 3 pixels thick, inside a square tap target.
ui::WidgetPtr closeButton(std::function<void()> onTap) {
  ui::WidgetPtr cross = ui::customPaint(
      {.painter =
           [](ui::Canvas& canvas, const ui::Rect& r) {
             const float inset = r.width / 4;
             const float left = r.x + inset, right = r.x + r.width - inset;
             const float top = r.y + inset, bottom = r.y + r.height - inset;
             for (float d = -1; d <= 1; ++d) {
               canvas.drawLine({left + d, top}, {right + d, bottom}, ui::colors::white);
               canvas.drawLine({right + d, top}, {left + d, bottom}, ui::colors::white);
             }
           },
       .width = kCloseSide,
       .height = kCloseSide});
  return ui::keyed("bag-close", ui::gestureDetector({.onTap = std::move(onTap), .focusable = true},
                                                    std::move(cross)));
}

// "4" for a block, "1.5" for trash: an item's weight in its usual number form.
std::string weightText(const PickableItem& item) {
  if (const BuildingItem* block = item.building()) return std::to_string(block->weight);
  return shortestDouble(item.normal()->weight);
}

}  // namespace

std::string BagDialog::loadText(const field::BagItems& items) {
  // The sum of the weights the slots show, to the hundredth a trash weight has, so the header
  // agrees with them: 1.0 + 1.0 + 0.7 is "2.7", not "2" (cut) nor "2.6999999999999997".
  double sum = 0;
  for (const auto& [slot, item] : items) sum += item.weight();
  const long long hundredths = std::llround(sum * 100);
  if (hundredths % 100 == 0) return std::to_string(hundredths / 100);
  return shortestDouble(static_cast<double>(hundredths) / 100);
}

float BagDialog::slotSide(ui::Size window) {
  float inner = std::min(kMaxBoxWidth, window.width - 2 * kMargin) - 2 * kPadding;
  const float height = window.height - 2 * kMargin - 2 * kPadding;
  if (height < inner * kHeightPerWidth) inner = height / kHeightPerWidth;
  return std::max(0.f, inner) / kColumns;
}

void BagDialog::initState() {
  watch(run_.bloc);
}

void BagDialog::select(int slot) {
  if (!run_.bloc.state().items.contains(slot)) return;
  selected_ = slot;
  markNeedsBuild();
}

void BagDialog::drop() {
  if (!selected_) return;
  const field::GameState& state = run_.bloc.state();
  const PickableItem* item = state.items.find(*selected_);
  // The state changes only once the event is handled, after this function returns: a second
  // press before then must not drop the same item again (and make a second block).
  if (!item || dropping_ == *selected_) return;
  dropping_ = *selected_;
  run_.bloc.add(field::game::Drop{*selected_});
  if (const BuildingItem* block = item->building()) {
    // Up and to the left of the player, out of his reach, so it is not picked up again at once;
    // the arrows point at it like at the blocks placed at the start.
    run_.game.dropBlock(block->blockIndex);
  }
  markNeedsBuild();
}

ui::WidgetPtr BagDialog::build(ui::BuildContext& context) {
  const field::GameState& state = run_.bloc.state();
  const float side = slotSide(context.windowSize());
  const float inner = side * kColumns;

  ui::Children slots;
  for (int slot = 0; slot < field::kBagSlots; ++slot) {
    const Selection selection = selected_ == slot ? Selection::selected : Selection::idle;
    slots.add(ui::keyed("bag-slot-" + std::to_string(slot),
                        ItemWidget(state.items.find(slot), side, selection, [this, slot] {
                          select(slot);
                        }).build()));
  }

  const PickableItem* chosen = selected_ ? state.items.find(*selected_) : nullptr;
  const std::string load =
      fmt(tr(kLoadLine), {{"load", loadText(state.items)},
                          {"limit", std::to_string(static_cast<long long>(state.maxWeight))}});
  field::QuillmontGame* game = &run_.game;
  // Hiding the bag destroys this screen, so the cross touches nothing of it.
  ui::WidgetPtr header =
      ui::sizedBox({.height = kHeaderHeight},
                   ui::row({ui::expanded(ui::keyed("bag-load", ui::text(load, {.size = 18}))),
                            closeButton([game] { game->hideOverlay(overlay::kBag); })}));
  ui::WidgetPtr details = ui::row(
      {ui::expanded(ui::column(
           {ui::container({.height = kDescriptionHeight,
                           .padding = ui::EdgeInsets::all(8),
                           .alignment = ui::Alignment::centerLeft(),
                           .decoration = {.borderColor = kDetailFrame, .radius = 4}},
                          ui::text(chosen ? tr(chosen->description()) : tr(kNothingSelected),
                                   {.size = 14, .fit = ui::TextFit::scaleDown})),
            ui::sizedBox({.height = 6}),
            ui::text(fmt(tr(kItemWeightLine),
                         {{"weight", chosen ? weightText(*chosen) : std::string("--")}}),
                     {.size = 14})},
           {.cross = ui::CrossAxisAlignment::stretch, .size = ui::MainAxisSize::min})),
       ui::sizedBox({.width = kGap}),
       ui::keyed("bag-drop",
                 ui::elevatedButton(tr("Drop"), [this] { drop(); }, {.fontSize = 18}))});

  ui::WidgetPtr box = ui::container(
      {.width = inner + 2 * kPadding,
       .padding = ui::EdgeInsets::all(kPadding),
       .decoration = {.color = kBoxColour, .borderColor = kDetailFrame, .radius = 8}},
      ui::column({std::move(header), ui::grid(std::move(slots), {.columns = kColumns}),
                  ui::sizedBox({.height = kGap}), std::move(details)},
                 {.size = ui::MainAxisSize::min}));
  // The bag is modal: taps around it reach neither the field nor the overlays below. `back`
  // (Escape, the gamepad's B) closes it as the cross does.
  return ui::gestureDetector(
      {.onTap = [] {}, .modal = true},
      ui::keyboardListener({.onKeyDown =
                                [game](SDL_Keycode key, Uint16) {
                                  if (ui::isAction(ui::Action::back, key))
                                    game->hideOverlay(overlay::kBag);
                                }},
                           ui::coloredBox(kScrim, ui::center(ui::keyed("bag", std::move(box))))));
}

}  // namespace qm

/*
 * Draws the row across the top of the field and the sign that rises over the worker at a pickup.
 * initState() copies the visit's figures and subscribes to its bloc; onState() compares each new
 * state with those copies, and only a difference leads to a new sign or a rebuild request. build()
 * reads health and the status figures afresh from the blocs and takes the sign and its place from
 * the members. The static helpers work out sizes and texts without a widget.
 */
#include "field/ui/health_bar_widget.h"

#include <algorithm>
#include <cmath>

#include "platform/core/catalogue.h"
#include "platform/ui/decoration.h"
#include "platform/ui/effects.h"
#include "platform/ui/gesture.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/paint.h"
#include "platform/ui/text.h"
#include "state/global_bloc.h"

namespace qm {

namespace {

constexpr float kInset = 24;
constexpr float kMaxBarWidth = 500;
constexpr float kBagButton = 56;
constexpr float kGap = 16;
constexpr const char* kBackground = "assets/images/health_background.png";
constexpr const char* kBar = "assets/images/health_bar.png";
// The status line under the bar: small type on a dark strip.
constexpr float kStatusGap = 6;
constexpr float kStatusSize = 14;
constexpr float kStatusHeight = 28;  // the strip, with its text
const ui::Color kStrip = ui::colors::black.withAlpha(0.55f);
// The pickup sign: how far it rises while it fades, and how far above the worker's centre it
// starts.
constexpr float kSignRise = 48;
constexpr float kSignAbove = 40;
constexpr float kSignSize = 18;
const ui::Color kSignColor{0xFF, 0xE0, 0x82};

}  // namespace

// The free width is what both insets, the gap and the bag button leave. A window 400 wide gives
// 400 - 48 - 16 - 56 = 280; one 800 wide gives 680, cut to 500. Below 120 the free width is
// negative and the bar gets 0.
float HealthBarWidget::barWidth(float windowWidth) {
  const float free = windowWidth - 2 * kInset - kGap - kBagButton;
  return std::clamp(free, 0.f, kMaxBarWidth);
}

// A bar 256 wide at health 0.5 is filled from 30 to 140. Health is not clamped here: 0 gives an
// empty span and a negative value gives `to` below `from`, which the painter treats as no fill.
HealthBarWidget::Span HealthBarWidget::fillSpan(float width, double health) {
  const float from = 30 * width / 256;
  return {from, from + float(220 * width / 256 * health)};
}

namespace {

// The bar's height at `width`, from its picture's shape.
float barHeight(float width) {
  // A picture width of 0 would mean a division by zero, so the height then falls back to an eighth
  // of the bar's width: 400 gives 50.
  const ui::Size picture = ui::imagePixelSize(kBar);
  return picture.width > 0 ? width * picture.height / picture.width : width / 8;
}

}  // namespace

float HealthBarWidget::coveredTop(float windowWidth) {
  // The row is as tall as its taller side. A bar 40 high makes the left side 40 + 6 + 28 = 74,
  // more than the button's 56, so the result is 24 + 74 + 16 = 114.
  const float left = barHeight(barWidth(windowWidth)) + kStatusGap + kStatusHeight;
  return kInset + std::max(left, kBagButton) + kGap;
}

std::string HealthBarWidget::statusText(const GameContent& content, const field::GameState& state) {
  int blocks = 0;
  for (const auto& [slot, item] : state.items) blocks += item.isBuilding() ? 1 : 0;
  // The cast drops the fraction, so a load of 12.9 shows as 12.
  const auto whole = [](double x) { return std::to_string(static_cast<long long>(x)); };
  return fmt(tr(kStatusLine), {{"day", std::to_string(content.day)},
                               {"savings", content.money.text()},
                               {"load", whole(state.weight)},
                               {"limit", whole(state.maxWeight)},
                               {"blocks", std::to_string(blocks)}});
}

std::string HealthBarWidget::signText(const PickableItem& item) {
  return item.isBuilding() ? tr(kBlockSign) : "+" + item.price().text();
}

void HealthBarWidget::initState() {
  // The copies are made before listening starts. Otherwise the first report would be compared with
  // an empty bag, and whatever the worker already carried would get a sign.
  const field::GameState& first = run_.bloc.state();
  health_ = first.health;
  weight_ = first.weight;
  maxWeight_ = first.maxWeight;
  items_ = first.items;
  // The visit's state changes every frame while the worker walks; the overlay is rebuilt only
  // when what it shows changes.
  keep(run_.bloc.listen([this](const field::GameState& state) { onState(state); }));
}

void HealthBarWidget::onState(const field::GameState& state) {
  // The position is not compared, so a state in which the worker only moved ends here.
  if (state.health == health_ && state.weight == weight_ && state.maxWeight == maxWeight_ &&
      state.items == items_)
    return;
  std::string picked;
  // An item counts as picked when its slot was empty before or held something different. Emptied
  // slots are not visited, so losing an item rebuilds the row without a sign. Two pickups in one
  // state share a sign, such as "+1 block  +$0.30".
  for (const auto& [slot, item] : state.items) {
    const PickableItem* before = items_.find(slot);
    if (before && *before == item) continue;
    picked += (picked.empty() ? "" : "  ") + signText(item);
  }
  // The copies are replaced only after the loop, which needs the old bag to compare with.
  health_ = state.health;
  weight_ = state.weight;
  maxWeight_ = state.maxWeight;
  items_ = state.items;
  if (!picked.empty()) {
    sign_ = std::move(picked);
    // The camera position is taken as the middle of the view. A worker at x 500 with the camera at
    // 450 and a view 800 wide stands at 500 - 450 + 400 = 450. This is worked out once per pickup,
    // so the sign does not follow the worker.
    const engine::Vec2 at = state.position;  // the worker's centre, reported every frame
    const engine::Vec2 view = run_.game.viewSize();
    const engine::Vec2 cam = run_.game.camPosition();
    signX_ = float(at.x - cam.x + view.x / 2);
    signY_ = float(at.y - cam.y + view.y / 2);
    // Resetting first lets a pickup during a running sign start the rise again from the bottom,
    // with the new text in place of the old.
    signRise_.reset();
    signRise_.forward();
  }
  markNeedsBuild();
}

ui::WidgetPtr HealthBarWidget::build(ui::BuildContext& context) {
  const float width = barWidth(context.windowSize().width);
  const float height = barHeight(width);
  const double health = run_.bloc.state().health;
  ui::WidgetPtr bar =
      ui::customPaint({.painter =
                           [health](ui::Canvas& canvas, const ui::Rect& r) {
                             canvas.drawSprite({.picture = kBackground, .dst = r});
                             // The fill picture is drawn at the bar's full size and cut to the
                             // span, so it is not squeezed as health falls. The early return comes
                             // before pushClip(), which keeps clips and pops paired.
                             const Span fill = fillSpan(r.width, health);
                             if (fill.to <= fill.from) return;  // no health left: no fill
                             canvas.pushClip({r.x + fill.from, r.y, fill.to - fill.from, r.height});
                             canvas.drawSprite({.picture = kBar, .dst = r});
                             canvas.popClip();
                           },
                       .width = width,
                       .height = height});
  field::QuillmontGame* game = &run_.game;
  ui::WidgetPtr bag = ui::keyed(
      "bag-button",
      ui::gestureDetector(
          {.onTap = [game] { game->showOverlay(overlay::kBag); }, .focusable = true},
          ui::image("assets/images/briefcase.png", {.width = kBagButton, .height = kBagButton})));
  GlobalBloc& global = context.read<GlobalBloc>();
  // The play-through is optional, so it is tested before use; without one the strip stays in place
  // with no text.
  const std::string status = global.state().gameContent
                                 ? statusText(*global.state().gameContent, run_.bloc.state())
                                 : std::string();
  ui::WidgetPtr statusLine = ui::keyed(
      "field-status",
      ui::decoratedBox(
          {.color = kStrip, .radius = 4},
          ui::padding(ui::EdgeInsets::symmetric(8, 4),
                      ui::text(status, {.size = kStatusSize, .color = ui::colors::white}))));
  ui::WidgetPtr left =
      ui::column({ui::keyed("health-bar", std::move(bar)), ui::sizedBox({.height = kStatusGap}),
                  std::move(statusLine)},
                 {.cross = ui::CrossAxisAlignment::start, .size = ui::MainAxisSize::min});
  ui::Children layers;
  layers.add(ui::align(
      ui::Alignment::topCenter(),
      ui::padding(ui::EdgeInsets::all(kInset),
                  ui::row({ui::expanded(ui::align(ui::Alignment::topLeft(), std::move(left))),
                           ui::sizedBox({.width = kGap}), std::move(bag)},
                          {.cross = ui::CrossAxisAlignment::start}))));
  // The text stays in sign_ after the animation ends, so isAnimating() is what takes the sign
  // away.
  if (!sign_.empty() && signRise_.isAnimating()) {
    // At t = 0.5 the sign has risen 24 pixels and its opacity is 1 - 0.25 = 0.75; squaring t keeps
    // it readable early on and fades it faster near the end. signX_ marks the middle of the box,
    // hence the half width taken off.
    const float t = signRise_.value();
    const float boxWidth = 240;
    layers.add(ui::positioned(
        {.left = signX_ - boxWidth / 2,
         .top = signY_ - kSignAbove - kSignRise * t - kSignSize,
         .width = boxWidth},
        ui::ignorePointer(
            ui::keyed("pickup-sign",
                      ui::opacity(1 - t * t, ui::text(sign_, {.size = kSignSize,
                                                              .color = kSignColor,
                                                              .align = ui::TextAlign::center}))))));
  }
  return ui::stack(std::move(layers), {.fit = ui::StackFit::expand});
}

}  // namespace qm

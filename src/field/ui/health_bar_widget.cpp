#include "field/ui/health_bar_widget.h"

#include <algorithm>

#include "platform/ui/gesture.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/paint.h"

namespace qm {

namespace {

constexpr float kInset = 24;
constexpr float kMaxBarWidth = 500;
constexpr float kBagButton = 56;
constexpr float kGap = 16;
constexpr const char* kBackground = "assets/images/health_background.png";
constexpr const char* kBar = "assets/images/health_bar.png";

}  // namespace

float HealthBarWidget::barWidth(float windowWidth) {
  const float free = windowWidth - 2 * kInset - kGap - kBagButton;
  return std::clamp(free, 0.f, kMaxBarWidth);
}

HealthBarWidget::Span HealthBarWidget::fillSpan(float width, double health) {
  const float from = 30 * width / 256;
  return {from, from + float(220 * width / 256 * health)};
}

namespace {

// The bar's height at `width`, from its picture's shape.
float barHeight(float width) {
  const ui::Size picture = ui::imagePixelSize(kBar);
  return picture.width > 0 ? width * picture.height / picture.width : width / 8;
}

}  // namespace

float HealthBarWidget::coveredTop(float windowWidth) {
  return kInset + std::max(barHeight(barWidth(windowWidth)), kBagButton) + kGap;
}

void HealthBarWidget::initState() {
  watch(run_.bloc);
}

ui::WidgetPtr HealthBarWidget::build(ui::BuildContext& context) {
  const float width = barWidth(context.windowSize().width);
  const float height = barHeight(width);
  const double health = run_.bloc.state().health;
  ui::WidgetPtr bar =
      ui::customPaint({.painter =
                           [health](ui::Canvas& canvas, const ui::Rect& r) {
                             canvas.drawSprite({.picture = kBackground, .dst = r});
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
  return ui::align(ui::Alignment::topCenter(),
                   ui::padding(ui::EdgeInsets::all(kInset),
                               ui::row({ui::keyed("health-bar", std::move(bar)),
                                        ui::expanded(ui::sizedBox({})), std::move(bag)},
                                       {.cross = ui::CrossAxisAlignment::start})));
}

}  // namespace qm

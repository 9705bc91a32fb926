#include "field/ui/dead_dialog.h"

#include "platform/ui/buttons.h"
#include "platform/ui/decoration.h"
#include "platform/ui/gesture.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "state/global_bloc.h"

namespace qm {

namespace {

constexpr float kGap = 24;
const ui::Color kRed{0xB7, 0x1C, 0x1C};

}  // namespace

void DeadDialog::initState() {
  startTimer(kFadeFrom, [this] { fade_.forward(); });
  startTimer(kTextAt, [this] {
    textShown_ = true;
    markNeedsBuild();
  });
}

float DeadDialog::redOpacity() const {
  return kFirstOpacity + (kLastOpacity - kFirstOpacity) * fade_.value();
}

ui::WidgetPtr DeadDialog::build(ui::BuildContext& context) {
  ui::Children layers;
  layers.add(ui::positionedFill(ui::coloredBox(kRed.withAlpha(redOpacity()))));
  if (textShown_) {
    GlobalBloc* global = &context.read<GlobalBloc>();
    layers.add(ui::center(ui::column(
        {ui::text("You are dead", {.size = 36}), ui::sizedBox({.height = kGap}),
         ui::elevatedButton("Quit", [global] { global->add(global::Quit{}); }, {.fontSize = 20})},
        {.size = ui::MainAxisSize::min})));
  }
  // Nothing under the red layer takes taps any more.
  return ui::gestureDetector({.onTap = [] {}, .modal = true},
                             ui::stack(std::move(layers), {.fit = ui::StackFit::expand}));
}

}  // namespace qm

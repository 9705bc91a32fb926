/*
 * Shows the congratulation box and, when its button is pressed, moves the game on to the ending.
 * show opens the dialog, build lays out the texts above the button, and the button calls
 * claimReward, which tells GlobalBloc of the new stage and then closes the dialog.
 */
#include "tower/ui/victory_dialog.h"

#include <memory>

#include "platform/core/catalogue.h"
#include "platform/ui/buttons.h"
#include "platform/ui/decoration.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "state/global_bloc.h"

namespace qm {

namespace {

constexpr float kMargin = 32;
constexpr float kWideGap = 36;
constexpr float kGap = 24;
constexpr float kRadius = 28;

}  // namespace

ui::DialogHandle VictoryDialog::show(ui::BuildContext& context) {
  return ui::showDialog(context, std::make_unique<VictoryDialog>(),
                        ui::Dismissible::notDismissible);
}

void VictoryDialog::claimReward() {
  // The stage is changed first, while the dialog is still open and its context can lead to
  // GlobalBloc.
  context().read<GlobalBloc>().add(global::ChangeStage{GameStage::ending});
  context().closeDialog();
}

ui::WidgetPtr VictoryDialog::build(ui::BuildContext& context) {
  // The callback keeps a plain pointer to this dialog, so the button must not outlive it.
  ui::WidgetPtr reward =
      ui::keyed("victory-reward", ui::textButton(tr("Get your reward"), [this] { claimReward(); }));
  return ui::keyed(
      "victory",
      ui::container(
          {.padding = ui::EdgeInsets::all(kMargin),
           .decoration = {.color = context.theme().surfaceHigh, .radius = kRadius}},
          ui::column(
              {ui::text(tr("Congratulations!"), {.size = 24}), ui::sizedBox({.height = kWideGap}),
               ui::text(tr("You have built the tower")), ui::sizedBox({.height = kGap}),
               ui::text(tr("The biggest achievement in your life."),
                        {.align = ui::TextAlign::center}),
               ui::sizedBox({.height = kWideGap}), std::move(reward)},
              {.size = ui::MainAxisSize::min})));
}

}  // namespace qm

/*
 * Builds the pages of the tower tutorial as small widget trees and records its completion. The
 * index given to pageContent goes to towerPage, whose switch picks the text and pictures; the
 * helpers above it share one size for blocks and one height for images. Only finish touches the
 * game's state, through the GlobalBloc found from the dialog's context.
 */
#include "tower/ui/tower_tutorial_dialog.h"

#include <cassert>
#include <memory>
#include <string>

#include "platform/core/catalogue.h"
#include "platform/ui/buttons.h"
#include "platform/ui/decoration.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "state/global_bloc.h"
#include "title/ui/control_prompts.h"
#include "tower/ui/building_block_widget.h"
#include "tower/ui/tower_buttons.h"

namespace qm {

namespace {

constexpr float kGap = 24;
constexpr float kBlockPicture = 80;
constexpr float kPictureHeight = 100;

ui::WidgetPtr line(std::string words) {
  return ui::text(std::move(words));
}

ui::WidgetPtr blockPicture(int index) {
  return ui::sizedBox({.width = kBlockPicture, .height = kBlockPicture},
                      BuildingBlockWidget(index, 0).build());
}

ui::WidgetPtr picture(const char* path) {
  return ui::image(path, {.height = kPictureHeight});
}

ui::WidgetPtr towerPage(int page) {
  switch (page) {
    case 0:
      return ui::column(
          {line(tr("It is time to build the tower with the blocks you collected.")),
           ui::row({blockPicture(0), blockPicture(2)},
                   {.main = ui::MainAxisAlignment::center, .size = ui::MainAxisSize::min})},
          {.size = ui::MainAxisSize::min});
    case 1:
      return ui::column({line(tr("The zone for the tower is indicated by the green rectangle. You "
                                 "have to fill the tower up to at least 6 layers.")),
                         ui::sizedBox({.height = kGap}), picture("assets/images/sixlayer.png")},
                        {.size = ui::MainAxisSize::min});
    case 2:
      // The catalogue is searched with {place} still in the sentence and the prompt is put in
      // afterwards; filling it in first would give tr a text the catalogue does not hold.
      return ui::column(
          {line(fmt(tr(TowerTutorialDialog::kPlacing), {{"place", placeBlockPrompt()}})),
           picture("assets/images/towerdemo.png")},
          {.size = ui::MainAxisSize::min});
    // Page 3, the last while kPages is 4, is built here, as is any index without a case. A further
    // page needs its own case as well as a larger kPages, or it would repeat this one.
    default:
      // A picture of the rotate button, to show which one is meant; it does nothing.
      return ui::column(
          {line(tr("Press the rotate button to rotate the block.")), ui::sizedBox({.height = kGap}),
           ui::keyed("tutorial-rotate-button", rotateButton([] {}))},
          {.size = ui::MainAxisSize::min});
  }
}

}  // namespace

ui::DialogHandle TowerTutorialDialog::show(ui::BuildContext& context) {
  return ui::showDialog(context, std::make_unique<TowerTutorialDialog>(),
                        ui::Dismissible::byTapOutside);
}

ui::WidgetPtr TowerTutorialDialog::pageContent(int page) const {
  return towerPage(page);
}

void TowerTutorialDialog::finish() {
  // The bloc is looked up through the dialog's own context, so the event goes out before the
  // dialog is closed.
  context().read<GlobalBloc>().add(global::FinishTutorial{GameStage::tower});
  context().closeDialog();
}

}  // namespace qm

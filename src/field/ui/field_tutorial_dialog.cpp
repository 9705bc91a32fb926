/*
 * Supplies what the paged tutorial box needs: pageContent() builds the body of one page, and
 * finish() records the tutorial as done and takes the overlay down. build() puts the box that
 * PagedBox draws into a centred layer that swallows taps. The FieldRun is the one piece of state
 * added here, and finish() reaches the game through it.
 */
#include "field/ui/field_tutorial_dialog.h"

#include "platform/core/catalogue.h"
#include "platform/ui/gesture.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "state/global_bloc.h"
#include "title/ui/control_prompts.h"
#include "tower/ui/building_block_widget.h"

namespace qm {

namespace {

using namespace std::chrono_literals;

constexpr float kGap = 24;
constexpr float kBlockSide = 80;
constexpr float kPictureHeight = 50;

// Only the height is fixed, so pictures placed side by side come out equally tall.
ui::WidgetPtr picture(const char* name) {
  return ui::image(std::string("assets/images/") + name, {.height = kPictureHeight});
}

ui::WidgetPtr centredRow(ui::Children children) {
  return ui::row(std::move(children),
                 {.main = ui::MainAxisAlignment::center, .size = ui::MainAxisSize::min});
}

}  // namespace

FieldTutorialDialog::FieldTutorialDialog(FieldRun run)
    : PagedBox({.key = "field-tutorial"}), run_(run) {}

// Pages count from 0, so kPages = 4 gives pages 0 to 3, and page 3 lands in the default case. A
// new page needs a case of its own and a higher kPages.
ui::WidgetPtr FieldTutorialDialog::pageContent(int page) const {
  switch (page) {
    case 0:
      return ui::column(
          {ui::text(fmt(
               // TRANSLATORS: {walk} is a whole sentence on how to walk, such as "You can drag
               // the screen, or walk with Up/Down/Left/Right or W/S/A/D."
               tr("Welcome to the garbage mountain. Your primary goal is to find the building "
                  "blocks placed on the mountain. {walk}"),
               {{"walk", walkPrompt()}})),
           centredRow({ui::sizedBox({.width = kBlockSide, .height = kBlockSide},
                                    BuildingBlockWidget(0, 0).build()),
                       ui::sizedBox({.width = kBlockSide, .height = kBlockSide},
                                    BuildingBlockWidget(2, 0).build())})},
          {.size = ui::MainAxisSize::min});
    case 1:
      return ui::column(
          {ui::text(
               tr("You have so many threats around you. Stay away from them. They will decrease "
                  "your health when you touch them.")),
           ui::sizedBox({.height = kGap}),
           centredRow(
               {picture("zombie_image.png"), picture("ghost.png"), picture("mosquite_image.png")})},
          {.size = ui::MainAxisSize::min});
    case 2:
      return ui::text(tr(
          "There is some good stuff on the ground that you can collect and sell to pay the family "
          "expense or to buy something. However, the more things you carry, the slower you move."));
    default:
      return ui::column({ui::text(tr("Go back to the portal when you finish.")),
                         ui::sizedBox({.height = kGap}), picture("portal_image.png")},
                        {.size = ui::MainAxisSize::min});
  }
}

void FieldTutorialDialog::finish() {
  // Hiding the overlay destroys this screen, so nothing of it is touched after.
  field::QuillmontGame* game = &run_.game;
  // Fetched while the screen still exists, since context() belongs to it. The event must go out
  // before hideOverlay(), which has to stay the last call.
  GlobalBloc* global = &context().read<GlobalBloc>();
  global->add(global::FinishTutorial{GameStage::field});
  game->hideOverlay(overlay::kTutorial);
}

ui::WidgetPtr FieldTutorialDialog::build(ui::BuildContext& context) {
  // The qualified call reaches the base class's layout; a plain build() would call this override
  // again without end.
  return ui::gestureDetector({.onTap = [] {}, .modal = true}, ui::center(PagedBox::build(context)));
}

}  // namespace qm

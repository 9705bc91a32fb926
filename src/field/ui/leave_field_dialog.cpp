#include "field/ui/leave_field_dialog.h"

#include <SDL2/SDL_keycode.h>

#include "platform/core/catalogue.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gesture.h"
#include "platform/ui/layout.h"

namespace qm {

namespace {

constexpr float kMaxWidth = 480;

}  // namespace

ui::WidgetPtr LeaveFieldDialog::build(ui::BuildContext&) {
  // Hiding the question destroys this screen, so its buttons touch nothing of it.
  field::QuillmontGame* game = &run_.game;
  // Paused under the question, the field lends its keys to the question's buttons; `back` (Escape,
  // the gamepad's B) answers "No".
  const auto yes = [game] {
    game->hideOverlay(overlay::kLeave);
    game->showOverlay(overlay::kSummary);
  };
  const auto no = [game] { game->hideOverlay(overlay::kLeave); };
  ui::WidgetPtr question =
      ui::alertDialog({.title = tr("Do you want to leave the mountain now?"),
                       .actions = {{tr("Yes"), yes, "leave-yes"}, {tr("No"), no, "leave-no"}},
                       .maxWidth = kMaxWidth});
  return ui::keyboardModal(
      ui::keyboardListener({.onKeyDown =
                                [game](SDL_Keycode key, Uint16) {
                                  if (ui::isAction(ui::Action::back, key))
                                    game->hideOverlay(overlay::kLeave);
                                }},
                           ui::center(ui::keyed("leave-question", std::move(question)))));
}

}  // namespace qm

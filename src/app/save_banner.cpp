/*
 * Carries the outcome of slot writes to the player. connectSaveNotice turns each reported write
 * into an event for the SaveNoticeBloc, and SaveBanner draws that bloc's state as a card with two
 * buttons. The buttons only send events back to the same bloc. The banner keeps no copy of the
 * failure, so a press changes the card only through a new state of the bloc.
 */
#include "app/save_banner.h"

#include "platform/core/catalogue.h"
#include "platform/ui/buttons.h"
#include "platform/ui/decoration.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "state/save_notice.h"
#include "storage/save_repo.h"

namespace qm {

namespace {

// The game's pixel buttons, in the warm ramp of the palette (as the reward claim's).
const ui::ButtonStyle kTryAgainButton{.fontSize = 18,
                                      .foreground = ui::colors::white,
                                      .background = ui::Color{206, 74, 60},
                                      .border = ui::Color{96, 30, 40},
                                      .highlight = ui::Color{238, 122, 86},
                                      .shadow = ui::Color{152, 46, 48}};
const ui::ButtonStyle kDismissButton{.fontSize = 18,
                                     .foreground = ui::colors::white,
                                     .background = ui::Color{96, 72, 58},
                                     .border = ui::Color{40, 26, 22},
                                     .highlight = ui::Color{136, 104, 82},
                                     .shadow = ui::Color{66, 46, 38}};

}  // namespace

void connectSaveNotice(SaveRepo& saves, SaveNoticeBloc& notice, EventLoop& loop) {
  // The listener holds a reference to `notice`, so the bloc must live for as long as `saves` can
  // still call it.
  saves.setWriteListener(loop,
                         [&notice](std::int64_t slot, const std::optional<SaveFailure>& failure) {
                           if (failure) {
                             notice.add(savenotice::WriteFailed{*failure});
                           } else {
                             // A success is reported with its slot, since the failure on show may
                             // belong to another one.
                             notice.add(savenotice::WriteSucceeded{slot});
                           }
                         });
}

void SaveBanner::initState() {
  // Without a published bloc this stays null, and build then draws the empty box.
  notice_ = context().tryRead<SaveNoticeBloc>();
  if (notice_) watch(*notice_);
}

ui::WidgetPtr SaveBanner::build(ui::BuildContext&) {
  // An empty box stands for no banner. This check also guards the dereference of state.failure
  // below.
  if (!notice_ || !notice_->state().failure) return ui::sizedBox({.width = 0, .height = 0});
  const SaveNoticeState& state = notice_->state();
  // The button callbacks capture the bloc itself, not the state read above, which may be out of
  // date by the time of a press.
  SaveNoticeBloc& notice = *notice_;

  ui::Children buttons;
  // While a retry runs, plain text takes the button's place, so a second retry cannot be started
  // from here. Dismiss stays available.
  if (state.retrying) {
    buttons.add(ui::text(tr("Saving..."), {.size = 18, .color = ui::colors::white}));
  } else {
    buttons.add(ui::keyed(
        "save-try-again",
        ui::pixelButton(
            tr("Try again"), [&notice] { notice.add(savenotice::TryAgain{}); }, kTryAgainButton)));
  }
  buttons.add(ui::keyed(
      "save-dismiss",
      ui::pixelButton(
          tr("Dismiss"), [&notice] { notice.add(savenotice::Dismiss{}); }, kDismissButton)));

  ui::WidgetPtr card = ui::container(
      {.padding = ui::EdgeInsets::symmetric(16, 12),
       .decoration = {.color = ui::Color{26, 17, 15, 240},
                      .borderColor = ui::Color{238, 122, 86},
                      .borderWidth = 3,
                      .radius = 4}},
      ui::column(
          {ui::text(saveFailureMessage(*state.failure), {.size = 20, .color = ui::colors::white}),
           ui::row(
               std::move(buttons),
               {.main = ui::MainAxisAlignment::end, .size = ui::MainAxisSize::max, .spacing = 12})},
          {.cross = ui::CrossAxisAlignment::stretch,
           .size = ui::MainAxisSize::min,
           .spacing = 10}));
  // On a wide window the card stops at 760 and sits in the middle of the top edge, with 8 free
  // around it.
  return ui::keyed(
      "save-banner",
      ui::padding(ui::EdgeInsets::all(8),
                  ui::align({.alignment = ui::Alignment::topCenter(), .heightFactor = 1},
                            ui::constrainedBox({.maxWidth = 760}, std::move(card)))));
}

}  // namespace qm

/*
 * Puts a refused pickup into words and takes the notice down again by a timer. The refusal given
 * at construction decides both the sentence and the overlay key that the timer hides.
 */
#include "field/ui/cant_pick_dialog.h"

#include <algorithm>
#include <string>

#include "platform/core/catalogue.h"
#include "platform/ui/decoration.h"
#include "platform/ui/gesture.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"

namespace qm {

namespace {

constexpr float kMaxWidth = 500;
constexpr float kAboveBottom = 64;
constexpr float kSideMargin = 16;
constexpr float kPadding = 16;
const ui::Color kBoxColour = ui::colors::black.withAlpha(0.8f);

}  // namespace

std::string CantPickDialog::message(Refusal refusal) {
  return refusal == Refusal::tooHeavy
             ? tr("The weight of the bag would exceed your limit.")
             : tr("The number of items in your bag has reached the maximum.");
}

void CantPickDialog::initState() {
  // The world outlives every overlay; hiding the notice destroys this screen.
  field::QuillmontGame* game = &run_.game;
  // The key has to be the one makeFieldOverlay pairs with this refusal; with the other key the
  // timer would leave this notice standing.
  const char* key = refusal_ == Refusal::tooHeavy ? overlay::kOverload : overlay::kOveritem;
  startTimer(kShownFor, [game, key] { game->hideOverlay(key); });
}

ui::WidgetPtr CantPickDialog::build(ui::BuildContext& context) {
  // Every notice is as wide as allowed, so one shown later covers an earlier one whole.
  const float width = std::min(kMaxWidth, context.windowSize().width - 2 * kSideMargin);
  // The text gets the width less both paddings, so the box comes out at `width`: a window 400 wide
  // gives 368 for the box and 336 for the text.
  return ui::ignorePointer(ui::align(
      ui::Alignment::bottomCenter(),
      ui::padding(
          {.bottom = kAboveBottom},
          ui::container({.padding = ui::EdgeInsets::all(kPadding),
                         .decoration = {.color = kBoxColour, .radius = 8}},
                        ui::sizedBox({.width = width - 2 * kPadding},
                                     ui::text(message(refusal_),
                                              {.size = 16, .align = ui::TextAlign::center}))))));
}

}  // namespace qm

#include "title/ui/slot_tile.h"

#include "platform/core/catalogue.h"
#include "platform/ui/decoration.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "title/save_summary.h"

namespace qm {

namespace {
// The dusk's orange of the cover's art, the colour of what is won.
constexpr ui::Color kDusk{247, 186, 112};
}  // namespace

ui::WidgetPtr slotTileContent(const GameContent& record) {
  const SaveSummary summary = SaveSummary::of(record);
  ui::Children top;
  // The tile is at most 500 wide with 16 of padding each side; the mark takes about 130 of it.
  top.add(ui::constrainedBox(
      {.maxWidth = summary.finished ? 320.f : 468.f},
      ui::text(summary.name,
               {.size = 28, .color = ui::colors::white, .fit = ui::TextFit::ellipsis})));
  if (summary.finished) {
    top.add(ui::keyed(
        "slot-finished",
        ui::container({.padding = ui::EdgeInsets::symmetric(6, 2),
                       .decoration = {.borderColor = kDusk, .borderWidth = 2, .radius = 6}},
                      ui::row({ui::image("assets/images/block.png", {.width = 18, .height = 18}),
                               ui::text(tr("Tower built"), {.size = 16, .color = kDusk})},
                              {.size = ui::MainAxisSize::min, .spacing = 4}))));
  }
  const ui::TextStyle small{.size = 20, .color = ui::colors::white};
  ui::Children facts;
  facts.add(ui::text(summary.difficulty, small));
  facts.add(ui::text(summary.day, small));
  facts.add(ui::text(summary.savings, small));
  // Sized so that three occupied tiles, the heading and Back fit the panel with room between them.
  return ui::column({ui::row(std::move(top), {.main = ui::MainAxisAlignment::center,
                                              .size = ui::MainAxisSize::min,
                                              .spacing = 12}),
                     ui::row(std::move(facts), {.main = ui::MainAxisAlignment::center,
                                                .size = ui::MainAxisSize::min,
                                                .spacing = 28})},
                    {.size = ui::MainAxisSize::min, .spacing = 0});
}

}  // namespace qm

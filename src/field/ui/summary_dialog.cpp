/*
 * Closes the day: works out a DaySummary from the visit and the play-through and shows it on one
 * of two pages. canPay() decides between summaryPage(), whose OK button has confirm() send the
 * day's results to the global bloc, and noMoneyPage(), whose button ends the play-through. The
 * summary is worked out anew on each build, while sent_ lasts as long as the dialog and keeps the
 * results from going out twice. Both pages use the same line and button helpers.
 */
#include "field/ui/summary_dialog.h"

#include <algorithm>
#include <string>

#include "platform/core/catalogue.h"
#include "platform/ui/buttons.h"
#include "platform/ui/decoration.h"
#include "platform/ui/gesture.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "state/global_bloc.h"
#include "tower/ui/building_block_widget.h"

namespace qm {

namespace {

constexpr float kLineSize = 16;
constexpr float kLineGap = 12;
constexpr float kBlockSide = 80;
constexpr float kBlockMargin = 8;
constexpr float kButtonWidth = 160;
constexpr float kButtonHeight = 44;
constexpr const char* kTitleFamily = "Pixel Bold";
const ui::Color kDivider = ui::colors::white.withAlpha(0.4f);
// The assist mark: the light gold of the focus ring, a note rather than a warning.
constexpr ui::Color kAssistColour{0xFF, 0xD2, 0x4A};
const ui::Color kFrame = ui::colors::white.withAlpha(0.25f);
// The panel the summary sits on, so its lines stand out from the busy picture behind.
const ui::Color kPanel = ui::colors::black.withAlpha(0.55f);
// Used both as the margin around the panel and as the side padding within the summary page's
// panel.
constexpr float kPanelMargin = 12;

ui::WidgetPtr line(std::string words) {
  return ui::text(std::move(words), {.size = kLineSize});
}

}  // namespace

// Tells how far the savings reach. If the expense were 500 cents, a balance of 400 would ask for
// 100 more, and one of 1,700 would give 3 days, the remaining 200 being dropped.
std::string SummaryDialog::outlook(Money balance) {
  const Money expense = DaySummary::kFamilyExpense;
  if (balance < expense) {
    return fmt(tr("Tomorrow, earn at least {amount} or your savings cannot pay the family."),
               {{"amount", (expense - balance).text()}});
  }
  // The branch above has dealt with balances below the expense, so for a positive expense this is
  // at least 1 and the text never speaks of 0 days.
  const std::int64_t days = balance.inCents() / expense.inCents();
  return fmt(trn("Your savings pay the family's {expense} for {n} more day.",
                 "Your savings pay the family's {expense} for {n} more days.",
                 static_cast<std::uint64_t>(days)),
             {{"expense", expense.text()}, {"n", std::to_string(days)}});
}

namespace {

// The caller chooses the alignment: `start` when the lines stand beside the pictures, `center`
// when they stand alone or below them.
ui::WidgetPtr moneyLines(const DaySummary& day, ui::CrossAxisAlignment alignment) {
  return ui::keyed(
      "summary-money",
      ui::column({line(fmt(tr(SummaryDialog::kEarnedLine), {{"amount", day.earned.text()}})),
                  line(fmt(tr(SummaryDialog::kExpenseLine),
                           {{"amount", DaySummary::kFamilyExpense.text()}})),
                  line(fmt(tr(SummaryDialog::kChangeLine), {{"amount", day.change().text()}})),
                  line(fmt(tr(SummaryDialog::kSavingsLine), {{"amount", day.balance.text()}})),
                  ui::keyed("summary-outlook", ui::text(SummaryDialog::outlook(day.balance),
                                                        {.size = 14,
                                                         .color = ui::colors::white.withAlpha(0.8f),
                                                         .maxWidth = 320}))},
                 {.cross = alignment, .size = ui::MainAxisSize::min, .spacing = kLineGap}));
}

// The heading and one picture per block brought home, in bag order, wrapping into rows.
ui::WidgetPtr blockPictures(const DaySummary& day) {
  ui::Children pictures;
  // Numbers the pictures, not the kinds of block, so two blocks with the same index still get
  // different keys.
  int n = 0;
  for (int index : day.blocks) {
    pictures.add(
        ui::keyed("summary-block-" + std::to_string(n++),
                  ui::padding({.left = kBlockMargin, .right = kBlockMargin},
                              ui::container({.width = kBlockSide,
                                             .height = kBlockSide,
                                             .decoration = {.borderColor = kFrame, .radius = 6}},
                                            BuildingBlockWidget(index, 0).build()))));
  }
  return ui::column({ui::text(tr("building block:"), {.size = 18}), ui::sizedBox({.height = 8}),
                     ui::wrap(std::move(pictures), {.runSpacing = kBlockMargin,
                                                    .alignment = ui::WrapAlignment::center})},
                    {.size = ui::MainAxisSize::min});
}

// `label` is the untranslated text, which callers mark with N_. It forms the key as it is and goes
// through tr() only for display, so "summary-OK" stays the same in every language.
ui::WidgetPtr pageButton(const char* label, std::function<void()> onPressed) {
  return ui::keyed(
      std::string("summary-") + label,
      ui::elevatedButton(tr(label), std::move(onPressed),
                         {.fontSize = 20, .width = kButtonWidth, .height = kButtonHeight}));
}

}  // namespace

// The width is compared with the height the summary may use, not with the window's full height. If
// the cap were 600, a window of 700 by 1000 would count as landscape and one of 500 by 1000 as
// portrait.
bool SummaryDialog::landscapeIn(ui::Size window) {
  return window.width > std::min(kAreaMaxHeight, window.height);
}

void SummaryDialog::confirm(const DaySummary& day) {
  // sent_ is not cleared again, so a second press of OK while the dialog is still up does nothing.
  if (sent_) return;
  sent_ = true;
  GlobalBloc& global = context().read<GlobalBloc>();
  // The blocks, money and health go out before the stage change, so the day's results are already
  // sent when the next stage is asked for.
  global.add(global::AddBlock{day.tally});
  global.add(global::UpdateMoney{day.balance});
  global.add(global::UpdateHealth{day.newHealth});
  global.add(global::ChangeStage{day.nextStage});
}

ui::WidgetPtr SummaryDialog::assistMark() const {
  // An empty box stands in for the mark, so both layouts can list it as a child without a test.
  if (!run_.bloc.assisted()) return ui::sizedBox({});
  return ui::keyed("summary-assist", ui::text(tr(kAssisted), {.size = 14, .color = kAssistColour}));
}

ui::WidgetPtr SummaryDialog::summaryPage(ui::BuildContext& context, const DaySummary& day) {
  const ui::Size window = context.windowSize();
  const float areaHeight = std::min(kAreaMaxHeight, window.height);
  // `day` refers to a local of build(), which is gone when the button is pressed, so the handler
  // keeps its own copy.
  ui::WidgetPtr ok = pageButton(N_("OK"), [this, day] { confirm(day); });
  const bool withBlocks = !day.blocks.empty();

  ui::WidgetPtr content;
  if (landscapeIn(window)) {
    // The title, the row and the button spread evenly over the area's height; the row gets what
    // the others leave and scrolls its pictures within it.
    const float rowHeight = std::max(0.f, areaHeight - 150);
    // The title, mark and button are allowed 150 pixels: an area 500 high leaves a row of 350, and
    // one below 150 leaves 0, not a negative height. The minimum height centres a few pictures
    // within the row, while a larger number can outgrow it and scroll. Without blocks the money
    // lines take the whole row.
    ui::WidgetPtr middle =
        withBlocks ? ui::row({ui::expanded(ui::scrollView(ui::constrainedBox(
                                  {.minHeight = rowHeight}, ui::center(blockPictures(day))))),
                              ui::expanded(ui::padding(
                                  {.left = 24}, moneyLines(day, ui::CrossAxisAlignment::start)))})
                   : ui::center(moneyLines(day, ui::CrossAxisAlignment::center));
    content =
        ui::keyed("summary-landscape",
                  ui::column({ui::text(tr("Summary"), {.family = kTitleFamily, .size = 18}),
                              assistMark(), ui::sizedBox({.height = rowHeight}, std::move(middle)),
                              std::move(ok), ui::sizedBox({.height = 8})},
                             {.main = ui::MainAxisAlignment::spaceEvenly}));
  } else {
    // In portrait the pictures, the divider and the money lines scroll together in the one
    // expanded child, while the title and the OK button stay in place.
    ui::Children scrolled;
    if (withBlocks) scrolled.add(blockPictures(day));
    // The divider sets only its height; the column's stretch alignment gives it its width.
    scrolled.add(ui::container(
        {.height = 1, .margin = ui::EdgeInsets::all(8), .decoration = {.color = kDivider}}));
    scrolled.add(moneyLines(day, ui::CrossAxisAlignment::center));
    content =
        ui::keyed("summary-portrait",
                  ui::column({ui::sizedBox({.height = 12}),
                              ui::text(tr("Summary"), {.family = kTitleFamily, .size = 16}),
                              assistMark(), ui::sizedBox({.height = 8}),
                              ui::expanded(ui::scrollView(ui::column(
                                  std::move(scrolled), {.cross = ui::CrossAxisAlignment::stretch,
                                                        .size = ui::MainAxisSize::min}))),
                              ui::padding({.top = 12, .bottom = 12}, std::move(ok))}));
  }
  // The panel spans the window's width but at most kAreaMaxHeight of its height, and sits in the
  // middle of a taller window.
  return ui::center(
      ui::sizedBox({.width = window.width, .height = areaHeight},
                   ui::container({.margin = ui::EdgeInsets::all(kPanelMargin),
                                  .padding = ui::EdgeInsets::symmetric(kPanelMargin, 0),
                                  .decoration = {.color = kPanel, .radius = 16}},
                                 std::move(content))));
}

// The balance already has the family expense taken off, so the expense is added back to show the
// savings before payment. With an expense of $5.00, a balance of -$1.00 shows as savings of $4.00,
// just above the expense they cannot cover. The button does not go through confirm(), so none of
// the day's results are sent.
ui::WidgetPtr SummaryDialog::noMoneyPage(ui::BuildContext& context, const DaySummary& day) {
  GlobalBloc* global = &context.read<GlobalBloc>();
  return ui::center(ui::keyed(
      "summary-no-money",
      ui::container(
          {.margin = ui::EdgeInsets::all(kPanelMargin),
           .padding = ui::EdgeInsets::all(24),
           .decoration = {.color = kPanel, .radius = 16}},
          ui::column({line(fmt(tr(kEarnedLine), {{"amount", day.earned.text()}})),
                      line(fmt(tr(kSavingsLine),
                               {{"amount", (day.balance + DaySummary::kFamilyExpense).text()}})),
                      line(fmt(tr(kExpenseLine), {{"amount", DaySummary::kFamilyExpense.text()}})),
                      ui::text(tr(kNoMoney), {.size = kLineSize, .align = ui::TextAlign::center}),
                      ui::sizedBox({.height = kLineGap}),
                      pageButton(N_("Quit"), [global] { global->add(global::Quit{}); })},
                     {.size = ui::MainAxisSize::min, .spacing = kLineGap}))));
}

ui::WidgetPtr SummaryDialog::build(ui::BuildContext& context) {
  // The play-through must be tested before DaySummary::of() reads it, since this screen can still
  // be built after it has gone.
  const auto& content = context.read<GlobalBloc>().state().gameContent;
  // After "Quit" the play-through is gone until the router drops the field screen.
  if (!content) return ui::coloredBox(ui::colors::black);
  const DaySummary day = DaySummary::of(run_.bloc.state(), *content);
  ui::ImageOptions darkened;
  // `cover` fills the window and crops what sticks out, so the picture keeps its proportions in
  // windows of different shapes.
  darkened.fit = ui::ImageFit::cover;
  darkened.tint = ui::colors::black.withAlpha(0.54f);
  ui::WidgetPtr page = day.canPay() ? summaryPage(context, day) : noMoneyPage(context, day);
  // The summary covers the field and everything on it; taps go nowhere else.
  return ui::gestureDetector(
      {.onTap = [] {}, .modal = true},
      ui::stack({ui::positionedFill(ui::image("assets/images/cover.jpg", darkened)),
                 ui::positionedFill(std::move(page))},
                {.fit = ui::StackFit::expand}));
}

}  // namespace qm

#pragma once

#include <string>

#include "field/day_summary.h"
#include "field/ui/field_run.h"
#include "platform/core/catalogue.h"
#include "platform/ui/screen.h"

namespace qm {

// The "Summary" overlay, the day summary shown after the player chose to leave the field. It
// settles the day from the visit's last state and the play-through (DaySummary) each time it is
// built and covers the whole screen. When the savings cover the family expense it shows the
// blocks brought home and the money lines, and "OK" sends the day to GlobalBloc: the blocks
// (addBlock), the savings (updateMoney), the health (updateHealth), then the stage (the shop while
// some good is unbought, else the tower). Otherwise it shows the no-money page, whose "Quit" ends
// the play-through and sends nothing of the day. It is never hidden: the stage change replaces
// the field screen.
//
// The summary is laid out in a centred area as wide as the window and at most 500 pixels high,
// in landscape when that area is wider than high (so in most windows), else in portrait.
class SummaryDialog final : public ui::Screen {
 public:
  static constexpr float kAreaMaxHeight = 500;
  // The money lines; {amount} is an amount of money ("$5.00").
  static constexpr const char* kEarnedLine = N_("money earned: {amount}");
  static constexpr const char* kExpenseLine = N_("family expense: {amount}");
  static constexpr const char* kChangeLine = N_("change: {amount}");
  static constexpr const char* kSavingsLine = N_("savings: {amount}");
  // The no-money page's sentence.
  static constexpr const char* kNoMoney = N_("You don't have enough money to feed your family");
  // Under the title when the assist was on.
  static constexpr const char* kAssisted = N_("Played with assist");

  explicit SummaryDialog(FieldRun run) : run_(run) {}
  ui::WidgetPtr build(ui::BuildContext& context) override;

  // True when the summary in a window of `window` is laid out in landscape.
  static bool landscapeIn(ui::Size window);
  // Under the savings, what they mean for the days ahead: how many more days of the family's
  // expense they pay, or what tomorrow must earn when they do not pay one.
  static std::string outlook(Money balance);

 private:
  // "OK": sends the day's results, once.
  void confirm(const DaySummary& day);
  // "Played with assist" under the title when the assist was on during the visit; else nothing.
  ui::WidgetPtr assistMark() const;
  ui::WidgetPtr summaryPage(ui::BuildContext& context, const DaySummary& day);
  ui::WidgetPtr noMoneyPage(ui::BuildContext& context, const DaySummary& day);

  FieldRun run_;
  bool sent_ = false;  // a second "OK" before the stage changes sends nothing again
};

}  // namespace qm

#pragma once

#include "platform/core/catalogue.h"
#include "platform/core/clock.h"
#include "platform/ui/screen.h"

namespace qm {

// The card before each field visit: a grey sky, then "Day N" after 1 s, then the field at 2.5 s.
// The first day's card also tells the rule of the family's expense (kFamilyRule) under the
// title and stays until 7 s, time to read it. It takes no input. The day follows the current
// play-through.
class DayPage final : public ui::Screen {
 public:
  // The card's title; {day} is the day's number.
  static constexpr const char* kTitle = N_("Day {day}");
  static constexpr const char* kFamilyRule =
      N_("Your family costs $2.00 a day, paid from your savings when you come home. If your "
         "savings cannot pay it, the play-through ends.");
  // When the field comes, on the first day and on the others.
  static constexpr Duration kFirstFieldDelay = std::chrono::seconds(7);
  static constexpr Duration kFieldDelay = std::chrono::milliseconds(2500);

  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

 private:
  bool dayShown_ = false;
};

}  // namespace qm

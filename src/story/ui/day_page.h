#pragma once

#include "platform/ui/screen.h"

namespace qm {

// The card before each field visit: a grey sky, then "Day N" after 1 s, then the field at 2.5 s.
// It takes no input. The day follows the current play-through.
class DayPage final : public ui::Screen {
 public:
  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

 private:
  bool dayShown_ = false;
};

}  // namespace qm

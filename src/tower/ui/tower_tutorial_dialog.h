#pragma once

#include "platform/ui/dialog.h"
#include "platform/ui/screen.h"

namespace qm {

// The tower tutorial: four pages of instructions in a brown box, "Next" from page to page and
// "OK" on the last, which marks the tutorial as seen (finishTutorial for the tower stage) and
// closes it. A tap outside closes it at any page without marking anything, so it starts again
// at its first page on the next visit.
class TowerTutorialDialog final : public ui::Screen {
 public:
  static constexpr int kPages = 4;

  // Opens the tutorial above the screen of `context`, which must reach GlobalBloc.
  static ui::DialogHandle show(ui::BuildContext& context);

  ui::WidgetPtr build(ui::BuildContext& context) override;
  int page() const { return page_; }

 private:
  void next();
  void finish();

  int page_ = 0;
};

}  // namespace qm

#pragma once

#include "platform/core/catalogue.h"
#include "platform/ui/dialog.h"
#include "platform/ui/paged_box.h"

namespace qm {

// The tower tutorial: four pages of instructions in a brown box, "Next" from page to page and
// "OK" on the last, which marks the tutorial as seen (finishTutorial for the tower stage) and
// closes it. A tap outside closes it at any page without marking anything, so it starts again
// at its first page on the next visit.
class TowerTutorialDialog final : public ui::PagedBox {
 public:
  static constexpr int kPages = 4;
  // TRANSLATORS: {place} is a whole sentence on how to place a block with the pointer or the keys.
  static constexpr const char* kPlacing =
      N_("{place} No block can hang in the air. Light blue cells stand on something; dark cells "
         "crossed out with an X would hang, so the block cannot go there. Release the block to "
         "confirm the placement.");

  // Taller than the default: its longest page, with its picture, must fit a longer translation.
  TowerTutorialDialog() : PagedBox({.key = "tower-tutorial", .height = 360}) {}

  // Opens the tutorial above the screen of `context`, which must reach GlobalBloc.
  static ui::DialogHandle show(ui::BuildContext& context);

 private:
  int pageCount() const override { return kPages; }
  ui::WidgetPtr pageContent(int page) const override;
  void finish() override;
};

}  // namespace qm

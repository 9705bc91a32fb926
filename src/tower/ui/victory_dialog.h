#pragma once

#include "platform/ui/dialog.h"
#include "platform/ui/screen.h"

namespace qm {

// The congratulation for a finished tower. Its only way out is "Get your reward", which moves the
// game to the ending; a tap outside does not close it.
class VictoryDialog final : public ui::Screen {
 public:
  // Opens the dialog above the screen of `context`, which must reach GlobalBloc.
  static ui::DialogHandle show(ui::BuildContext& context);

  ui::WidgetPtr build(ui::BuildContext& context) override;

 private:
  // Moves the game to the ending, then closes.
  void claimReward();
};

}  // namespace qm

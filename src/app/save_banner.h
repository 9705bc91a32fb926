#pragma once

#include "platform/ui/screen.h"

namespace qm {

class EventLoop;
class SaveNoticeBloc;
class SaveRepo;

// Tells `notice` the outcome of every slot write `saves` makes from now on, on `loop`'s thread.
void connectSaveNotice(SaveRepo& saves, SaveNoticeBloc& notice, EventLoop& loop);

// The banner at the top of the window, over whatever screen is shown, that tells the player a
// save failed: why, and what the slot still holds ("Your game could not be saved: the disk is
// full. It is kept as of the morning of day 3."), with "Try again" and "Dismiss". It stays until
// a save of that slot succeeds or the player dismisses it. Follows the SaveNoticeBloc published
// to the screens; shows nothing without one.
class SaveBanner final : public ui::Screen {
 public:
  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

 private:
  SaveNoticeBloc* notice_ = nullptr;
};

}  // namespace qm

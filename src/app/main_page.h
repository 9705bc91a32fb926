#pragma once

#include <memory>

#include "app/save_banner.h"
#include "platform/ui/screen.h"
#include "state/enums.h"

namespace qm {

class GlobalBloc;

// The root screen: shows the one screen that belongs to the current stage. A new state with the
// same stage keeps the screen (it only rebuilds); a change of stage disposes the old screen with
// its local state and creates the new one fresh, so coming back to the cover starts at its main
// page. Above every screen lies the banner that tells of a save that failed (save_banner.h).
class MainPage final : public ui::Screen {
 public:
  MainPage() = default;
  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

  // The stage whose screen is shown, and that screen (for tests).
  GameStage shownStage() const { return shownStage_; }
  ui::Screen& stageScreen() const { return *stageScreen_; }

 private:
  void show(GameStage stage);

  GameStage shownStage_ = GameStage::cover;
  std::unique_ptr<ui::Screen> stageScreen_;
  SaveBanner banner_;
};

// A new screen for `stage`: the table of which screen belongs to which stage.
std::unique_ptr<ui::Screen> makeStageScreen(GameStage stage);

}  // namespace qm

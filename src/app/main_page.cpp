#include "app/main_page.h"

#include <cassert>

#include "field/ui/field_game_page.h"
#include "platform/ui/decoration.h"
#include "platform/ui/layout.h"
#include "shop/ui/shop_page.h"
#include "state/global_bloc.h"
#include "story/ui/day_page.h"
#include "story/ui/ending_page.h"
#include "story/ui/get_wallet_page.h"
#include "story/ui/introduction_page.h"
#include "title/ui/cover_page.h"
#include "tower/ui/build_tower_page.h"

namespace qm {

std::unique_ptr<ui::Screen> makeStageScreen(GameStage stage) {
  switch (stage) {
    case GameStage::cover:
      return std::make_unique<CoverPage>();
    case GameStage::introduction:
      return std::make_unique<IntroductionPage>();
    case GameStage::day:
      return std::make_unique<DayPage>();
    case GameStage::ending:
      return std::make_unique<EndingPage>();
    case GameStage::shop:
      return std::make_unique<ShopPage>();
    case GameStage::wallet:
      return std::make_unique<GetWalletPage>();
    case GameStage::tower:
      return std::make_unique<BuildTowerPage>();
    case GameStage::field:
      return std::make_unique<FieldGamePage>();
  }
  assert(false && "a stage without a screen");
  return nullptr;
}

void MainPage::initState() {
  GlobalBloc& bloc = context().read<GlobalBloc>();
  show(bloc.state().stage);
  // The swap happens here, between frames, never in the middle of a build.
  keep(bloc.listen([this](const GlobalState& state) {
    if (state.stage != shownStage_) show(state.stage);
    markNeedsBuild();
  }));
}

void MainPage::show(GameStage stage) {
  stageScreen_.reset();  // the old screen goes first, with its timers and dialogs
  shownStage_ = stage;
  stageScreen_ = makeStageScreen(stage);
  markNeedsBuild();
}

ui::WidgetPtr MainPage::build(ui::BuildContext&) {
  // The stage's screen fills the window as it always has; the banner lies over its top edge and
  // takes no room from it (the field's tile size follows the window).
  return ui::stack({ui::screenSlot(*stageScreen_),
                    ui::positioned({.left = 0, .top = 0, .right = 0}, ui::screenSlot(banner_))},
                   {.fit = ui::StackFit::expand});
}

}  // namespace qm

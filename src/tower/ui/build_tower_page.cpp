#include "tower/ui/build_tower_page.h"

#include <cassert>

#include "platform/ui/dialog.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "state/global_bloc.h"
#include "tower/ui/block_panel.h"
#include "tower/ui/tower_area.h"
#include "tower/ui/tower_buttons.h"
#include "tower/ui/tower_tutorial_dialog.h"
#include "tower/ui/victory_dialog.h"

namespace qm {

namespace {

constexpr float kExitInset = 12;

ui::WidgetPtr placed(const ui::Rect& r, ui::WidgetPtr child) {
  return ui::positioned({.left = r.x, .top = r.y, .width = r.width, .height = r.height},
                        std::move(child));
}

}  // namespace

BuildTowerPage::~BuildTowerPage() {
  // Hands the blocks left and the tower back to GlobalBloc; they arrive after whatever event made
  // the screen go.
  if (towerBloc_) towerBloc_->close();
}

void BuildTowerPage::initState() {
  GlobalBloc& bloc = context().read<GlobalBloc>();
  watch(bloc);
  towerBloc_ = std::make_unique<TowerBloc>(bloc, context().loop());
  keep(towerBloc_->listen([this](const TowerState& state) { onTowerState(state); }));
  startTimer(kTutorialDelay, [this] { openTutorialIfUnread(); });
}

void BuildTowerPage::onTowerState(const TowerState& state) {
  markNeedsBuild();
  const bool justFinished = !finished_ && state.isFinish;
  finished_ = state.isFinish;
  if (!justFinished) return;
  emitter_.start();
  particleTicker_.start();
  startTimer(kVictoryDelay, [this] { VictoryDialog::show(context()); });
}

void BuildTowerPage::openTutorialIfUnread() {
  const auto& content = context().read<GlobalBloc>().state().gameContent;
  if (content && content->hintShown.get(GameStage::tower, false)) return;
  TowerTutorialDialog::show(context());
}

void BuildTowerPage::askToLeave() {
  GlobalBloc& bloc = context().read<GlobalBloc>();
  TowerBloc* tower = towerBloc_.get();
  ui::showDialog(context(), [&bloc, tower](ui::BuildContext& dialog) {
    return ui::alertDialog({
        .title = "Finish the tower building?",
        .actions = {{"Yes",
                     [&bloc, tower, &dialog] {
                       dialog.closeDialog();
                       // The tower and the blocks left reach the play-through before the night
                       // passes, so the save the night makes holds what was built today.
                       tower->close();
                       bloc.add(global::DayPass{});
                     }},
                    {"No", [&dialog] { dialog.closeDialog(); }}},
    });
  });
}

ui::WidgetPtr BuildTowerPage::build(ui::BuildContext& context) {
  assert(towerBloc_ && "BuildTowerPage: built before it was mounted");
  const TowerState& state = towerBloc_->state();
  const TowerLayout layout = towerLayout(context.windowSize());
  TowerBloc& tower = *towerBloc_;

  TowerDropHandlers drops{
      .onMove =
          [&tower](int column, int index) {
            tower.add(tower::UpdatePosition{column, index});
          },
      .onLeave = [&tower] { tower.add(tower::Cancel{}); },
      .onDrop = [&tower](int index) { tower.add(tower::Accept{index}); },
  };
  BlockPanelOptions panel{
      .onRotate = [&tower] { tower.add(tower::Rotate{}); },
      .scroll = &panelScroll_,
      .onScrolled = [this] { markNeedsBuild(); },
  };
  return ui::stack(
      {ui::positionedFill(ui::image("assets/images/grey_sky.jpg", {.fit = ui::ImageFit::cover})),
       placed(layout.area, towerArea(layout, state, emitter_, std::move(drops))),
       placed(layout.ground, groundStrip(layout)),
       placed(layout.panel, blockPanel(layout, state, std::move(panel))),
       ui::positioned({.left = kExitInset, .top = kExitInset},
                      exitButton([this] { askToLeave(); }))},
      {.fit = ui::StackFit::expand});
}

}  // namespace qm

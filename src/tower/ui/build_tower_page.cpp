#include "tower/ui/build_tower_page.h"

#include <algorithm>
#include <cassert>

#include "platform/core/catalogue.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gesture.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "state/global_bloc.h"
#include "title/ui/game_menu.h"
#include "tower/ui/block_panel.h"
#include "tower/ui/tower_area.h"
#include "tower/ui/tower_buttons.h"
#include "tower/ui/tower_tutorial_dialog.h"
#include "tower/ui/victory_dialog.h"

namespace qm {

namespace {

constexpr float kExitInset = 12;
// A block taken up with the keyboard first hangs over the middle column.
constexpr int kTakenStartColumn = kTowerColumns / 2;

bool movesTakenBlock(SDL_Keycode key) {
  return ui::isAction(ui::Action::moveBlockLeft, key) ||
         ui::isAction(ui::Action::moveBlockRight, key) ||
         ui::isAction(ui::Action::putBlockBack, key);
}

// The leftmost column of the proposal on the tower, if there is one.
std::optional<int> proposedColumn(const TowerState& state) {
  std::optional<int> left;
  for (const CellHeights* cells : {&state.valid, &state.notvalid}) {
    for (const auto& [column, heights] : *cells) left = std::min(left.value_or(column), column);
  }
  return left;
}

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
  victoryTimer_ = startTimer(kVictoryDelay, [this] { showVictory(); });
}

void BuildTowerPage::showVictory() {
  if (victoryShown_) return;
  victoryShown_ = true;
  if (victoryTimer_) cancelTimer(*victoryTimer_);
  VictoryDialog::show(context());
}

void BuildTowerPage::openTutorialIfUnread() {
  const auto& content = context().read<GlobalBloc>().state().gameContent;
  if (content && content->hintShown.get(GameStage::tower, false)) return;
  TowerTutorialDialog::show(context());
}

void BuildTowerPage::askToLeave() {
  GlobalBloc& bloc = context().read<GlobalBloc>();
  TowerBloc* tower = towerBloc_.get();
  ui::showDialog(context(), [this, &bloc, tower](ui::BuildContext& dialog) {
    return ui::alertDialog({
        .title = tr("Done building for today?"),
        .actions = {{tr("Yes"),
                     [this, &bloc, tower, &dialog] {
                       dialog.closeDialog();
                       // The finishing drop always leads to the victory: a finished tower ends
                       // the play-through there, not with another night.
                       if (finished_) {
                         showVictory();
                         return;
                       }
                       // The tower and the blocks left reach the play-through before the night
                       // passes, so the save the night makes holds what was built today.
                       tower->close();
                       bloc.add(global::DayPass{});
                     },
                     "done-yes"},
                    {tr("No"), [&dialog] { dialog.closeDialog(); }, "done-no"}},
    });
  });
}

const char* BuildTowerPage::refusalOf(const TowerState& state) {
  // The rules place a block only when every cell stands; one beside the grid proposes nothing
  // and is simply put back.
  if (!state.notvalid.empty()) return kHangingRefusal;
  return nullptr;
}

void BuildTowerPage::tellRefusal() {
  if (const char* why = refusalOf(towerBloc_->state())) ui::showSnackBar(context(), tr(why));
}

void BuildTowerPage::pressOption(int index) {
  TowerBloc& tower = *towerBloc_;
  if (taken_ == index) {
    // Placed only where it would stand: with a cell hanging it stays in hand, red where it
    // hangs, as a drop there would be refused.
    if (!tower.state().notvalid.empty()) {
      tellRefusal();
      return;
    }
    taken_.reset();
    tower.add(tower::Accept{index});
    return;
  }
  taken_ = index;
  tower.add(tower::UpdatePosition{kTakenStartColumn, index});
}

int BuildTowerPage::takenColumn() const {
  return proposedColumn(towerBloc_->state()).value_or(kTakenStartColumn);
}

void BuildTowerPage::moveTakenBlock(int step) {
  // From where TowerBloc put it, so that the first arrow left after a push past the right edge
  // moves the block at once.
  const int column = std::clamp(takenColumn() + step, 0, kTowerColumns - 1);
  towerBloc_->add(tower::UpdatePosition{column, *taken_});
}

void BuildTowerPage::putBackTakenBlock() {
  taken_.reset();
  towerBloc_->add(tower::Cancel{});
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
      .onDrop =
          [this, &tower](int index) {
            tellRefusal();
            tower.add(tower::Accept{index});
          },
  };
  BlockPanelOptions panel{
      .onRotate =
          [this, &tower] {
            // A block in hand turns with the others, and is proposed again where it was.
            const int column = takenColumn();
            tower.add(tower::Rotate{});
            if (taken_) tower.add(tower::UpdatePosition{column, *taken_});
          },
      .scroll = &panelScroll_,
      .onScrolled = [this] { markNeedsBuild(); },
      .onOptionPressed = [this](int index) { pressOption(index); },
      .onDragStarted =
          [this] {
            if (taken_) putBackTakenBlock();
          },
      .columnScroll = &columnScroll_,
  };
  // While a block is in hand, moving and putting it back are its own; otherwise the focus moves,
  // and `pause` opens the game menu.
  ui::KeyOptions keys{.onKeyDown = [this](SDL_Keycode key, Uint16) {
    if (!taken_) {
      if (isMenuKey(key)) showGameMenu(this->context());
      return;
    }
    if (ui::isAction(ui::Action::moveBlockLeft, key)) moveTakenBlock(-1);
    if (ui::isAction(ui::Action::moveBlockRight, key)) moveTakenBlock(1);
    if (ui::isAction(ui::Action::putBlockBack, key)) putBackTakenBlock();
  }};
  if (taken_) keys.claims = movesTakenBlock;
  return ui::keyboardListener(
      std::move(keys),
      ui::stack({ui::positionedFill(
                     ui::image("assets/images/grey_sky.jpg", {.fit = ui::ImageFit::cover})),
                 placed(layout.area, towerArea(layout, state, emitter_, std::move(drops))),
                 placed(layout.ground, groundStrip(layout)),
                 placed(layout.panel, blockPanel(layout, state, std::move(panel))),
                 ui::positioned({.left = kExitInset, .top = kExitInset},
                                ui::row({exitButton([this] { askToLeave(); }),
                                         ui::sizedBox({.width = kExitInset}),
                                         rowsBadge(rowsDone(state.towerBuilt))},
                                        {.size = ui::MainAxisSize::min}))},
                {.fit = ui::StackFit::expand}));
}

}  // namespace qm

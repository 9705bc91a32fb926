#pragma once

#include <memory>
#include <optional>

#include "platform/core/catalogue.h"
#include "platform/ui/animation.h"
#include "platform/ui/screen.h"
#include "platform/ui/scroll_view.h"
#include "tower/particle_emitter.h"
#include "tower/tower_bloc.h"

namespace qm {

// The screen of the tower stage: the player drags owned blocks from the panel onto the
// five-column tower, sees where each would come to rest (green cells stand, red ones would hang),
// drops to place, rotates every block a quarter turn, and leaves for the night with the exit
// button. Filling the goal zone starts a burst of stars and, 2 s later, the victory dialog; a
// player who answers the exit question in those 2 s gets the victory at once instead of the
// night.
//
// The keyboard (and a gamepad, whose buttons arrive as keys) places blocks too: Return on a
// focused option takes the block up over the middle column, the left and right arrows move it,
// Return places it where it would stand and Escape puts it back. With no block in hand, Escape or
// the gamepad's Start open the game menu (Resume, Options, Controls): the tower has no game time
// to stop, and leaving is the exit button's, which ends the day.
//
// The screen owns one TowerBloc for its whole life, made from GlobalBloc's play-through when it is
// first built and closed when the screen goes, which hands the blocks and the tower back to
// GlobalBloc. It rebuilds on every state of either holder. 200 ms after it is first shown it
// opens the tower tutorial, until the player has read it to the end once.
class BuildTowerPage final : public ui::Screen {
 public:
  BuildTowerPage() = default;
  ~BuildTowerPage() override;
  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

  // For tests: the placement rules' holder and the celebration.
  const TowerBloc& towerBloc() const { return *towerBloc_; }
  const particles::ParticleEmitter& particles() const { return emitter_; }

  static constexpr Duration kTutorialDelay = std::chrono::milliseconds(200);
  static constexpr Duration kVictoryDelay = std::chrono::seconds(2);
  // What a refused drop says.
  static constexpr const char* kHangingRefusal = N_("A block cannot hang over an empty cell");
  // Why `state`'s proposal cannot be placed, or null when it can (or nothing is proposed).
  static const char* refusalOf(const TowerState& state);

 private:
  void onTowerState(const TowerState& state);
  // Opens the victory dialog, once.
  void showVictory();
  void openTutorialIfUnread();
  void askToLeave();
  // The keyboard's placing: Return on option `index`, an arrow, Escape.
  void pressOption(int index);
  void moveTakenBlock(int step);
  void putBackTakenBlock();
  // Says why the proposal in hand cannot be placed, if it cannot.
  void tellRefusal();
  // The column the block in hand is proposed at: where TowerBloc put it (a wide block pushed past
  // the right edge stays inside the grid), the middle until its proposal arrives.
  int takenColumn() const;

  std::unique_ptr<TowerBloc> towerBloc_;
  bool finished_ = false;  // the previous state's isFinish
  bool victoryShown_ = false;
  std::optional<ui::TimerId> victoryTimer_;
  particles::ParticleEmitter emitter_;
  ui::FrameTicker particleTicker_{*this, [this](Duration dt) {
                                    emitter_.advance(std::chrono::duration<double>(dt).count(),
                                                     defaultRandom());
                                  }};
  float panelScroll_ = 0;
  ui::ScrollController columnScroll_;
  // The block taken up with the keyboard.
  std::optional<int> taken_;
};

}  // namespace qm

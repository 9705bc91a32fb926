#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/bloc/bloc.h"
#include "tower/tower_event.h"
#include "tower/tower_state.h"

namespace qm {

class GlobalBloc;

// For a list sorted ascending: the height below which every cell is filled from the ground up,
// when there is a gap; absent when the list is empty or has no gap. A list that does not start at
// 0 gives its first element minus 1, so every element lies above the gap.
std::optional<std::int64_t> isConsecutive(const std::vector<std::int64_t>& sorted);

// The placement rules of the tower screen, for one visit of that screen.
//
// The screen turns the pointer into a grid column; the rules let the dragged block fall onto the
// tower from above, mark each of its cells as standing on something (`valid`) or hanging in the
// air (`notvalid`), and place it on a drop only when no cell hangs. A cell stands when every
// height below it in its column is filled, by the tower or by the block itself; the tower is one
// height per column, so it can never hold a hole.
class TowerBloc : public Bloc<TowerBloc, TowerEvent, TowerState> {
 public:
  // Starts from the tower and the blocks of GlobalBloc's play-through, which must be loaded.
  // `globalBloc` must outlive this holder; it is told the results only by close().
  explicit TowerBloc(GlobalBloc& globalBloc, EventLoop& loop = EventLoop::current());

  // True if every column of the current tower is at least kGoalHeight high.
  bool isFinish() const;

  // Ends the visit: events still queued or added later are dropped, then GlobalBloc gets
  // updateBlock with the blocks left and updateTower with the tower, in that order. Closing
  // twice reports once.
  void close();
  bool isClosed() const { return closed_; }

  void on(const tower::UpdatePosition& e);
  void on(const tower::Rotate& e);
  void on(const tower::Accept& e);
  void on(const tower::Cancel& e);

 private:
  // Proposes the block `index` with its left side over `column`, resting on the tower.
  void onUpdate(int column, int index);
  // Turns every block a quarter turn; the proposal stays until the next move recomputes it.
  void onRotate();
  // Places the proposed block if all its cells stand, then clears the proposal.
  void onAccept(int index);
  // Clears the proposal.
  void onCancel();

  GlobalBloc& globalBloc_;
  bool closed_ = false;
};

}  // namespace qm

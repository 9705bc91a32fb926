#include "tower/tower_bloc.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <iterator>
#include <utility>

#include "state/global_bloc.h"
#include "tower/building_block.h"

namespace qm {

namespace {

TowerState initialState(const GlobalBloc& globalBloc) {
  const std::optional<GameContent>& content = globalBloc.state().gameContent;
  assert(content && "the tower screen needs a play-through in progress");
  for (int column = 0; column < kTowerColumns; ++column) {
    assert(content->builtTower.contains(column) && "the tower has a height for each column");
  }
  TowerState state;
  state.towerBuilt = content->builtTower;
  state.blocks = content->blocks;
  // A tower that is already complete is not announced again until the first drop.
  state.isFinish = false;
  return state;
}

// The heights of the block's cells by grid column, for its left frame column on grid column
// `left` and its bottom frame row at height `bottom`. Cells are taken in frame order, so within
// a column the higher cells come first.
CellHeights placeShape(const std::vector<int>& shape, int left, std::int64_t bottom) {
  CellHeights heights;
  for (int cell = 0; cell < kFrameCells; ++cell) {
    if (std::find(shape.begin(), shape.end(), cell) == shape.end()) continue;
    const int column = left + frameColumn(cell);
    std::vector<std::int64_t> list = heights.get(column, {});
    list.push_back(bottom + (kFrameSide - 1) - frameRow(cell));
    heights.set(column, std::move(list));
  }
  return heights;
}

// The lowest bottom row at which the block, let fall from above, stays clear of the tower: at
// least one of its columns then sits on the tower or on the ground.
std::int64_t restingBottom(const std::vector<int>& shape, int left, const IntMap& towerBuilt) {
  std::int64_t bottom = 0;
  for (const auto& [column, heights] : placeShape(shape, left, 0)) {
    const std::int64_t lowest = *std::min_element(heights.begin(), heights.end());
    bottom = std::max(bottom, towerBuilt.at(column) - lowest);
  }
  return bottom;
}

// isConsecutive of the column's tower heights 0 to towerHeight - 1 merged with the block's
// `cells` there. The tower itself never has a gap, so it is not listed cell by cell: only where
// the block's cells leave it matters.
std::optional<std::int64_t> gapInColumn(std::int64_t towerHeight, std::vector<std::int64_t> cells) {
  std::sort(cells.begin(), cells.end());
  if (towerHeight <= 0) return isConsecutive(cells);
  std::int64_t next = towerHeight;
  for (std::int64_t height : cells) {
    if (height != next) return next;
    ++next;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> isConsecutive(const std::vector<std::int64_t>& sorted) {
  if (sorted.empty()) return std::nullopt;
  if (sorted.front() != 0) return sorted.front() - 1;
  for (std::size_t k = 1; k < sorted.size(); ++k) {
    if (sorted[k] - sorted[k - 1] != 1) return static_cast<std::int64_t>(k);
  }
  return std::nullopt;
}

TowerBloc::TowerBloc(GlobalBloc& globalBloc, EventLoop& loop)
    : Bloc(initialState(globalBloc), loop), globalBloc_(globalBloc) {}

bool TowerBloc::isFinish() const {
  const IntMap& tower = state().towerBuilt;
  return std::all_of(tower.begin(), tower.end(),
                     [](const auto& column) { return column.second >= kGoalHeight; });
}

void TowerBloc::close() {
  if (closed_) return;
  closed_ = true;
  globalBloc_.add(global::UpdateBlock{state().blocks});
  globalBloc_.add(global::UpdateTower{state().towerBuilt});
}

void TowerBloc::on(const tower::UpdatePosition& e) {
  if (!closed_) onUpdate(e.column, e.index);
}
void TowerBloc::on(const tower::Rotate&) {
  if (!closed_) onRotate();
}
void TowerBloc::on(const tower::Accept& e) {
  if (!closed_) onAccept(e.index);
}
void TowerBloc::on(const tower::Cancel&) {
  if (!closed_) onCancel();
}

void TowerBloc::onUpdate(int column, int index) {
  const std::vector<int> shape = normalisedShape(index, state().rotation);
  // A drag left of the grid starts at column 0; one past the right edge keeps the block's right
  // side on the last column.
  const int left = std::clamp(column, 0, kTowerColumns - shapeWidth(shape));
  const CellHeights placed =
      placeShape(shape, left, restingBottom(shape, left, state().towerBuilt));

  // A cell hangs when some height below it in its column is empty; everything of the block
  // above that gap hangs with it.
  std::array<std::optional<std::int64_t>, kTowerColumns> gaps;
  CellHeights notvalid;
  for (int j = 0; j < kTowerColumns; ++j) {
    const std::vector<std::int64_t>* cells = placed.find(j);
    if (!cells) continue;
    gaps[j] = gapInColumn(state().towerBuilt.at(j), *cells);
    if (!gaps[j]) continue;
    std::vector<std::int64_t> hanging;
    std::copy_if(cells->begin(), cells->end(), std::back_inserter(hanging),
                 [&](std::int64_t h) { return h >= *gaps[j]; });
    if (!hanging.empty()) notvalid.set(j, std::move(hanging));
  }
  CellHeights valid;
  for (const auto& [j, cells] : placed) {
    // The gap is looked up here, not in the lambda: clang 14 cannot capture a structured binding.
    const std::optional<std::int64_t>& gap = gaps[j];
    std::vector<std::int64_t> standing;
    std::copy_if(cells.begin(), cells.end(), std::back_inserter(standing),
                 [&](std::int64_t h) { return !gap || h < *gap; });
    if (!standing.empty()) valid.set(j, std::move(standing));
  }

  TowerState next = state();
  next.valid = std::move(valid);
  next.notvalid = std::move(notvalid);
  emit(std::move(next));
}

void TowerBloc::onRotate() {
  TowerState next = state();
  next.rotation = (next.rotation + 1) % 4;
  emit(std::move(next));
}

void TowerBloc::onAccept(int index) {
  assert(availableBlocks().contains(index) && "a block index must be a key of availableBlocks");
  const TowerState current = state();
  if (current.notvalid.empty() && !current.valid.empty()) {
    const std::int64_t* owned = current.blocks.find(index);
    assert(owned && "a dropped block must have an entry in blocks");
    // The panel only offers kinds the player holds. Should a drop of a kind with none left ever
    // arrive, it places nothing rather than build from a block the player does not have.
    if (*owned > 0) {
      TowerState placed = current;
      for (const auto& [column, heights] : current.valid) {
        placed.towerBuilt.set(
            column, placed.towerBuilt.at(column) + static_cast<std::int64_t>(heights.size()));
      }
      placed.blocks.set(index, *owned - 1);
      emit(std::move(placed));
    }
  }
  TowerState cleared = state();
  cleared.valid = {};
  cleared.notvalid = {};
  cleared.isFinish = isFinish();
  emit(std::move(cleared));
}

void TowerBloc::onCancel() {
  TowerState next = state();
  next.valid = {};
  next.notvalid = {};
  emit(std::move(next));
}

}  // namespace qm

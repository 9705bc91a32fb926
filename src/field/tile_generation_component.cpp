#include "field/tile_generation_component.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

#include "field/game_bloc_provider.h"
#include "field/quillmont_game.h"
#include "field/tile_component.h"

namespace qm::field {

namespace {
constexpr int kLayerPriority = -10;
}

TileGenerationComponent::TileGenerationComponent()
    : shownTiles_(static_cast<std::size_t>(kMapSize) * kMapSize, nullptr) {}

TileComponent* TileGenerationComponent::shownTile(Cell cell) const {
  return TileMap::contains(cell) ? shownTiles_[slotOf(cell)] : nullptr;
}

void TileGenerationComponent::onLoad() {
  setPriority(kLayerPriority);
  tiles_ = getPossibleMap(fieldGame(*this).random());
  add(std::make_unique<GameStateListener>([this](const GameState&) { updateAccordingPosition(); }));
}

void TileGenerationComponent::onMount() {
  firstUpdate_ =
      fieldGame(*this).loop().startTimer(std::chrono::duration_cast<Duration>(kFirstUpdateDelay),
                                         [this] { updateAccordingPosition(); });
}

TileWindow TileGenerationComponent::cellsAroundView(double margin, double slack) const {
  const QuillmontGame& game = fieldGame(*this);
  const engine::Vec2 c = game.camPosition();
  const engine::Vec2 view = game.viewSize();
  const double t = game.tileSize();
  return {
      .left = static_cast<int>(std::floor((c.x - view.x / 2 - margin) / t + slack)),
      .right = static_cast<int>(std::ceil((c.x + view.x / 2 + margin) / t - slack)),
      .top = static_cast<int>(std::floor((c.y - view.y / 2 - margin) / t + slack)),
      .bottom = static_cast<int>(std::ceil((c.y + view.y / 2 + margin) / t - slack)),
  };
}

bool TileGenerationComponent::coversView() const {
  if (!lastBoundary_ || fieldGame(*this).tileSize() <= 0) return false;
  // A view whose edge lies on a tile's edge (a camera held at the map's edge) does not reach
  // into the next cell, whatever the rounding of its position.
  constexpr double kSlack = 1e-6;
  const TileWindow seen = cellsAroundView(0, kSlack);
  const TileWindow& w = boundary_;
  return seen.left >= std::max(0, w.left) && seen.top >= std::max(0, w.top) &&
         seen.right <= std::min(kMapSize, w.right) && seen.bottom <= std::min(kMapSize, w.bottom);
}

void TileGenerationComponent::updateAccordingPosition() {
  boundary_ = cellsAroundView(fieldGame(*this).tileSize(), 0);
  const TileWindow& w = boundary_;
  for (int column = w.left; column < w.right; ++column) {
    for (int row = w.top; row < w.bottom; ++row) addTile({column, row});
  }
  if (lastBoundary_) {
    const TileWindow& before = *lastBoundary_;
    if (w.left > before.left) {
      for (int row = w.top; row < w.bottom; ++row) removeTile({w.left - 1, row});
    }
    if (w.right < before.right) {
      for (int row = w.top; row < w.bottom; ++row) removeTile({w.right, row});
    }
    if (w.top > before.top) {
      for (int column = w.left; column < w.right; ++column) removeTile({column, w.top - 1});
    }
    if (w.bottom < before.bottom) {
      for (int column = w.left; column < w.right; ++column) removeTile({column, w.bottom});
    }
  }
  lastBoundary_ = boundary_;
}

void TileGenerationComponent::renderChildren(engine::RenderTarget& target) {
  // Tiles are opaque and cover only their own cells, so the order of tiles of one priority does
  // not change the picture. They are made a column at a time; drawn that way every copy starts a
  // screen row away from the last one, while row by row each copy continues the rows the one
  // before has just written, which the software renderer copies about a third faster. The other
  // children keep their places.
  const auto& all = children();
  for (std::size_t i = 0; i < all.size();) {
    const auto* first = dynamic_cast<const TileComponent*>(all[i].get());
    if (!first) {
      renderChild(*all[i++], target);
      continue;
    }
    rowOrder_.clear();
    for (; i < all.size(); ++i) {
      const auto* tile = dynamic_cast<const TileComponent*>(all[i].get());
      if (!tile || tile->priority() != first->priority()) break;
      rowOrder_.push_back({tile->cell.row, tile->cell.column, i, all[i].get()});
    }
    std::sort(rowOrder_.begin(), rowOrder_.end(), [](const RowOrder& a, const RowOrder& b) {
      return std::tie(a.row, a.column, a.joined) < std::tie(b.row, b.column, b.joined);
    });
    for (const RowOrder& r : rowOrder_) renderChild(*r.tile, target);
  }
  rowOrder_.clear();
}

void TileGenerationComponent::addTile(Cell cell) {
  if (!TileMap::contains(cell)) return;
  TileComponent*& shown = shownTiles_[slotOf(cell)];
  if (shown) return;
  const TileVariant v = tiles_.at(cell);
  shown = &add(std::make_unique<TileComponent>(v.kind, cell, v.rotation));
  ++shownCount_;
}

void TileGenerationComponent::removeTile(Cell cell) {
  if (!TileMap::contains(cell)) return;
  TileComponent*& shown = shownTiles_[slotOf(cell)];
  if (!shown) return;
  shown->removeFromParent();
  shown = nullptr;
  --shownCount_;
}

}  // namespace qm::field

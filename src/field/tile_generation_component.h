#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "field/map_generator.h"
#include "platform/core/event_loop.h"
#include "platform/engine/position_component.h"

namespace qm::field {

class TileComponent;

// A window of map cells: columns left to right − 1 and rows top to bottom − 1.
struct TileWindow {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  friend bool operator==(const TileWindow&, const TileWindow&) = default;
};

// The ground of the field. It generates the visit's map when it loads and keeps a tile for each
// map cell in a window around what the camera shows, one tile wider than the view on every side:
// tiles are made as cells enter the window, and the column or row that has just left it on each
// side is removed. It sits at the world origin, below every other field component.
//
// The window follows every new state of the GameBloc (the player reports its position on every
// frame in which it moves); the first one is made 10 ms after the layer is mounted.
class TileGenerationComponent final : public engine::PositionComponent {
 public:
  static constexpr std::chrono::milliseconds kFirstUpdateDelay{10};

  TileGenerationComponent();

  // The map of this visit; generated while loading.
  const TileMap& tiles() const { return tiles_; }
  // The tile of `cell`, or nullptr when it has none.
  TileComponent* shownTile(Cell cell) const;
  // How many tiles exist.
  int shownTileCount() const { return shownCount_; }
  // The window of the latest update.
  const TileWindow& boundary() const { return boundary_; }
  // The window of the update before; none before the first update.
  const std::optional<TileWindow>& lastBoundary() const { return lastBoundary_; }

  // True when the tiles shown cover the camera's whole view: it lies inside the map, within the
  // window of the latest update.
  bool coversView() const;

  // Recomputes the window around the camera, makes the tiles that entered it and removes the
  // column or row next to it on each side it left. Only that one column or row goes: tiles
  // skipped by a longer jump stay until the field is gone.
  void updateAccordingPosition();
  // Makes the tile of `cell` if the map has the cell and it has no tile yet.
  void addTile(Cell cell);
  // Removes the tile of `cell`, if it has one.
  void removeTile(Cell cell);

  void onLoad() override;
  void onMount() override;
  void onRemove() override { firstUpdate_.cancel(); }

 protected:
  // Draws the tiles row by row, left to right: see the definition for why.
  void renderChildren(engine::RenderTarget& target) override;

 private:
  // The cells the camera's view touches, widened by `margin` (world units) on every side; edges
  // within `slack` of a cell's edge (in tiles) do not reach into the next cell.
  TileWindow cellsAroundView(double margin, double slack) const;

  static std::size_t slotOf(Cell cell) {
    return static_cast<std::size_t>(cell.column) * kMapSize + static_cast<std::size_t>(cell.row);
  }

  TileMap tiles_;
  // One slot per map cell, indexed by slotOf: the cell's tile, or null. Each tile is this layer's
  // own child for its whole life: only addTile makes one and only removeTile takes one away,
  // clearing its slot at once; the rest go with the layer and these slots.
  std::vector<TileComponent*> shownTiles_;
  int shownCount_ = 0;
  TileWindow boundary_;
  std::optional<TileWindow> lastBoundary_;
  Timer firstUpdate_;
  // The tiles of one drawing, by row, column and then the order they joined in. Emptied after
  // every drawing, so no tile is held between frames; kept as a member so that drawing allocates
  // nothing.
  struct RowOrder {
    int row = 0;
    int column = 0;
    std::size_t joined = 0;
    engine::Component* tile = nullptr;
  };
  std::vector<RowOrder> rowOrder_;
};

}  // namespace qm::field

#pragma once

#include <functional>

#include "platform/ui/geometry.h"
#include "platform/ui/widget.h"
#include "tower/particle_emitter.h"
#include "tower/tower_state.h"

namespace qm {

// The grid draws heights 0 to 10; the tower area is 15 cells high.
inline constexpr int kDrawnHeights = 11;
inline constexpr float kAreaCells = 15;
// The landscape block panel's width, and the portrait panel's height (one row of block options).
inline constexpr float kPanelWidth = 150;
inline constexpr float kPanelHeight = 124;

// Where the parts of the tower screen lie, in window coordinates. Landscape: the tower area over
// the ground strip on the left, the block panel on the right. Portrait: the tower area, the
// ground strip and the block panel from top to bottom. The area starts at the window's top left
// corner in both.
struct TowerLayout {
  ui::Size window{};
  bool landscape = true;
  ui::Rect area{};
  ui::Rect ground{};
  ui::Rect panel{};
  float cell = 0;        // side of one grid cell: the area's height / 15
  float gridLeft = 0;    // left edge of the five grid columns, from the area's left edge
  float groundTile = 0;  // height of the ground strip: the window's height / 15

  // The grid (five columns, eleven cells high, height 0 on the ground), in window coordinates.
  ui::Rect grid() const;
  // The side of the block picture under the pointer while a block is dragged: its cells are the
  // grid's cells, so the block in hand covers the cells it would fill.
  float dragPictureSide() const;
};

// The layout of the tower screen in a window of `window` size.
TowerLayout towerLayout(ui::Size window);

// The grid column a dragged block is proposed at when its drag picture's left edge is at
// `pictureLeft` (measured like `gridLeft`): the column the picture's left cell (which starts
// kBlockPictureInset in from that edge) lies mostly over, not limited to the grid. A left cell
// whose middle lies exactly on the line between two columns gives the right one.
int dragColumn(float pictureLeft, float gridLeft, float cell);

// Whether a block `width` columns wide whose left cell lies mostly over `column` (dragColumn)
// covers the grid: some column of it is one of the five. Only such a block is proposed or placed;
// one beside the grid shows nothing and a drop there places nothing.
bool coversGrid(int column, int width);

// What the tower area reports about a block dragged over it.
struct TowerDropHandlers {
  // Moved over the grid, with the column of dragColumn (not limited to the grid).
  std::function<void(int column, int index)> onMove{};
  // Left the target without a drop, or moved beside the grid.
  std::function<void()> onLeave{};
  // Dropped over the grid.
  std::function<void(int index)> onDrop{};
};

// The tower area: the grid with the tower and the proposed block's cells (standing: light blue;
// hanging: dark orange, crossed out and outlined), the green goal frame, the drop target and the
// celebration particles thrown from the area's centre. The drop target is as high as the area and
// reaches a drag picture's side past the five columns on either side (within the area), as far as
// the pointer can be from a block in hand that covers one of them; a block in hand beside the grid
// (see coversGrid) counts as off the target. Cells carry keys "tower-built-C-H", "tower-valid-C-H"
// and "tower-notvalid-C-H" (column C, height H); the drop target "tower-drop", the goal frame
// "tower-goal".
ui::WidgetPtr towerArea(const TowerLayout& layout, const TowerState& state,
                        const particles::ParticleEmitter& emitter, TowerDropHandlers handlers);

// The ground: a row of soil tiles filling the strip's width exactly. Key "tower-ground".
ui::WidgetPtr groundStrip(const TowerLayout& layout);

}  // namespace qm

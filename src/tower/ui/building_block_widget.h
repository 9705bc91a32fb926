#pragma once

#include "platform/ui/widget.h"
#include "tower/building_block.h"

namespace qm {

// How far a block picture's cells lie in from every edge of its box.
inline constexpr float kBlockPictureInset = 4;

// The picture of one block: its cells drawn with "assets/images/block.png" in the block's
// normalised shape, left-aligned and centred vertically in whatever box it is given, 4 pixels in
// from every edge. The tower panel, the drag picture, the tutorials and the bag all draw blocks
// with it.
//
// For tests, the picture of frame cell k carries the key "block-cell-k".
class BuildingBlockWidget {
 public:
  // `blockIndex` must be a key of availableBlocks; `rotation` counts quarter turns, 0 to 3.
  BuildingBlockWidget(int blockIndex, int rotation);

  // The widgets that draw the block, to place in a sized box.
  ui::WidgetPtr build() const;

  // The side of the square box in which every cell of the picture is `cell` square: three cells
  // and the inset on both sides.
  static float sideForCell(float cell) { return kFrameSide * cell + 2 * kBlockPictureInset; }

  int blockIndex() const { return blockIndex_; }
  int rotation() const { return rotation_; }

 private:
  int blockIndex_ = 0;
  int rotation_ = 0;
};

}  // namespace qm

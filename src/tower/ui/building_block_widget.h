#pragma once

#include "platform/ui/widget.h"

namespace qm {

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

  int blockIndex() const { return blockIndex_; }
  int rotation() const { return rotation_; }

 private:
  int blockIndex_ = 0;
  int rotation_ = 0;
};

}  // namespace qm

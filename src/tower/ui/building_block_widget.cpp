#include "tower/ui/building_block_widget.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <vector>

#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "tower/building_block.h"

namespace qm {

namespace {

const char* const kCellPicture = "assets/images/block.png";

}  // namespace

BuildingBlockWidget::BuildingBlockWidget(int blockIndex, int rotation)
    : blockIndex_(blockIndex), rotation_(rotation) {
  assert(availableBlocks().contains(blockIndex) && "a block picture needs a catalogue index");
  assert(rotation >= 0 && rotation < 4 && "a block picture turns 0 to 3 quarter turns");
}

ui::WidgetPtr BuildingBlockWidget::build() const {
  const std::vector<int> shape = normalisedShape(blockIndex_, rotation_);
  ui::Children rows;
  for (int r = 0; r < kFrameSide; ++r) {
    ui::Children slots;
    for (int c = 0; c < kFrameSide; ++c) {
      const int cell = kFrameSide * r + c;
      // Every slot takes a third of the inner width; an empty one has no height, so a row
      // without cells takes no room and the shape ends up centred vertically.
      ui::WidgetPtr slot =
          std::find(shape.begin(), shape.end(), cell) != shape.end()
              ? ui::keyed("block-cell-" + std::to_string(cell),
                          ui::aspectRatio(1, ui::image(kCellPicture, {.fit = ui::ImageFit::fill})))
              : ui::sizedBox({.height = 0});
      slots.add(ui::expanded(std::move(slot)));
    }
    rows.add(ui::row(std::move(slots), {.cross = ui::CrossAxisAlignment::start}));
  }
  return ui::padding(ui::EdgeInsets::all(kBlockPictureInset),
                     ui::column(std::move(rows), {.main = ui::MainAxisAlignment::center,
                                                  .cross = ui::CrossAxisAlignment::stretch}));
}

}  // namespace qm

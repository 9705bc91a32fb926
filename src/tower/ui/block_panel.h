#pragma once

#include <functional>

#include "platform/ui/buttons.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widget.h"
#include "tower/tower_state.h"
#include "tower/ui/tower_area.h"

namespace qm {

// The block picture inside an option, and the frame around it (a 4-pixel margin inside the
// outline).
inline constexpr float kOptionPicture = 100;
inline constexpr float kOptionFrame = kOptionPicture + 2 * 4;

// What the block panel needs from its screen.
struct BlockPanelOptions {
  ui::VoidCallback onRotate{};
  // The portrait row's scroll position in pixels, kept by the screen across rebuilds; the panel
  // clamps it to its content.
  float* scroll = nullptr;
  // Asks the screen to rebuild after a scroll.
  ui::VoidCallback onScrolled{};
  // Return or Space on a focused option (the keyboard's way to place it), with its block index.
  std::function<void(int index)> onOptionPressed{};
  // A pointer began dragging an option.
  ui::VoidCallback onDragStarted{};
  // The landscape column's scroll position, kept by the screen; its scrollbar reads it.
  ui::ScrollController* columnScroll = nullptr;
};

// Where a scrollbar's thumb lies along a track `track` long, for a view `view` long over
// content `content` long scrolled by `offset`: its start and length. No thumb (length 0) when
// everything is in view.
struct ScrollThumb {
  float from = 0;
  float length = 0;
};
ScrollThumb scrollThumb(float track, float view, float content, float offset);

// The black panel of block options, one per kind with a count above 0, in index order, and the
// rotate button: a scrolling column with the button below it in landscape, a scrolling row with
// the button on its right in portrait. While it scrolls, a thin scrollbar along its edge
// (key "block-scrollbar") shows how much there is and where the view is. Each option (key
// "block-option-I") can be dragged onto the tower and carries its block index, or pressed with the
// keyboard when it has the focus; its count badge has key "block-count-I".
ui::WidgetPtr blockPanel(const TowerLayout& layout, const TowerState& state,
                         BlockPanelOptions options);

// The space left and right of each option: 24 pixels, or less where the landscape panel is too
// narrow for the frame and 24 pixels on both sides.
float optionSideSpace(const TowerLayout& layout);

}  // namespace qm

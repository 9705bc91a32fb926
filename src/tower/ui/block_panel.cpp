#include "tower/ui/block_panel.h"

#include <algorithm>
#include <string>

#include "platform/ui/decoration.h"
#include "platform/ui/drag_drop.h"
#include "platform/ui/effects.h"
#include "platform/ui/gesture.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "tower/building_block.h"
#include "tower/ui/building_block_widget.h"
#include "tower/ui/tower_buttons.h"

namespace qm {

namespace {

constexpr float kOptionSide = 24;
constexpr float kOptionAboveBelow = 8;
constexpr float kFrameMargin = 4;
constexpr float kFrameRadius = 12;
constexpr float kBadgeSide = 24;
constexpr float kBadgeInset = 4;
constexpr float kRotateSpace = 4;
constexpr float kDragPictureOpacity = 0.5f;
const ui::Color kFrameOutline = ui::colors::white.withAlpha(0.3f);

ui::WidgetPtr countBadge(int index, std::int64_t count) {
  return ui::keyed(
      "block-count-" + std::to_string(index),
      ui::container(
          {.width = kBadgeSide,
           .height = kBadgeSide,
           .alignment = ui::Alignment::center(),
           .decoration = {.color = ui::colors::brown, .shape = ui::BoxShape::circle}},
          ui::text(std::to_string(count),
                   {.size = 14, .align = ui::TextAlign::center, .fit = ui::TextFit::scaleDown})));
}

// One block option: the framed picture with its count, dragged as a picture whose cells are the
// tower's.
ui::WidgetPtr blockOption(int index, std::int64_t count, int rotation, float dragSide,
                          float sideSpace, const BlockPanelOptions& options) {
  ui::WidgetPtr frame =
      ui::container({.padding = ui::EdgeInsets::all(kFrameMargin),
                     .decoration = {.borderColor = kFrameOutline, .radius = kFrameRadius}},
                    ui::stack({ui::sizedBox({.width = kOptionPicture, .height = kOptionPicture},
                                            BuildingBlockWidget(index, rotation).build()),
                               ui::positioned({.right = kBadgeInset, .bottom = kBadgeInset},
                                              countBadge(index, count))}));
  ui::WidgetPtr option = ui::draggable(
      {.payload = index,
       .feedback =
           [index, rotation, dragSide] {
             return ui::keyed(
                 "block-drag-picture",
                 ui::opacity(kDragPictureOpacity,
                             ui::sizedBox({.width = dragSide, .height = dragSide},
                                          BuildingBlockWidget(index, rotation).build())));
           },
       .onDragStarted = options.onDragStarted,
       .onKeyboardPress =
           options.onOptionPressed
               ? ui::VoidCallback([press = options.onOptionPressed, index] { press(index); })
               : ui::VoidCallback()},
      std::move(frame));
  return ui::padding(ui::EdgeInsets::symmetric(sideSpace, kOptionAboveBelow),
                     ui::keyed("block-option-" + std::to_string(index), std::move(option)));
}

// A row wider than its box, moved sideways by dragging in the gaps between the options (a drag
// that starts on an option moves the block instead), and to bring the option the keyboard's focus
// moves to into sight.
ui::WidgetPtr horizontalScroller(float offset, float maxOffset, const BlockPanelOptions& options,
                                 ui::WidgetPtr content) {
  const auto scrollBy = [scroll = options.scroll, onScrolled = options.onScrolled,
                         maxOffset](float dx) {
    if (!scroll) return;
    const float next = std::clamp(*scroll + dx, 0.f, maxOffset);
    if (next == *scroll) return;
    *scroll = next;
    if (onScrolled) onScrolled();
  };
  return ui::keyed(
      "block-scroller",
      ui::gestureDetector(
          {.onPanUpdate = [scrollBy](const ui::PanUpdate& u) { scrollBy(-u.delta.x); }},
          ui::focusInSight(
              [scrollBy](const ui::Rect& option, const ui::Rect& view) {
                scrollBy(ui::scrollToReveal(option.x, option.right(), view.x, view.right()));
              },
              ui::clipRect(ui::stack({ui::positioned({.left = -offset, .top = 0, .bottom = 0},
                                                     std::move(content))})))));
}

}  // namespace

float optionSideSpace(const TowerLayout& layout) {
  if (!layout.landscape) return kOptionSide;
  return std::clamp((layout.panel.width - kOptionFrame) / 2, 0.f, kOptionSide);
}

ui::WidgetPtr blockPanel(const TowerLayout& layout, const TowerState& state,
                         BlockPanelOptions options) {
  const float sideSpace = optionSideSpace(layout);
  const float dragSide = layout.dragPictureSide();
  ui::Children entries;
  int shown = 0;
  for (const auto& [index, block] : availableBlocks()) {
    const std::int64_t count = state.blocks.get(index, 0);
    if (count == 0) continue;
    entries.add(blockOption(index, count, state.rotation, dragSide, sideSpace, options));
    ++shown;
  }
  ui::WidgetPtr rotate =
      ui::padding(ui::EdgeInsets::all(kRotateSpace), rotateButton(std::move(options.onRotate)));

  if (layout.landscape) {
    return ui::keyed(
        "block-panel",
        ui::coloredBox(ui::colors::black,
                       ui::column({ui::expanded(ui::scrollView(ui::column(
                                       std::move(entries), {.size = ui::MainAxisSize::min}))),
                                   std::move(rotate)})));
  }
  const float rowWidth = float(shown) * (kOptionFrame + 2 * sideSpace);
  const float viewport = std::max(0.f, layout.panel.width - kSquareButtonSide - 2 * kRotateSpace);
  const float maxOffset = std::max(0.f, rowWidth - viewport);
  float offset = 0;
  if (options.scroll) offset = *options.scroll = std::clamp(*options.scroll, 0.f, maxOffset);
  ui::WidgetPtr row = ui::row(std::move(entries), {.size = ui::MainAxisSize::min});
  return ui::keyed(
      "block-panel",
      ui::coloredBox(
          ui::colors::black,
          ui::row({ui::expanded(horizontalScroller(offset, maxOffset, options, std::move(row))),
                   std::move(rotate)})));
}

}  // namespace qm

/*
 * Builds the panel of blocks in hand from the tower state, leaving out kinds with a count of 0. In
 * portrait the scroll position is a plain number owned by the screen: each build clamps it and
 * shifts the row by it, and a scroll changes it and then asks for a rebuild. In landscape a scroll
 * view and its controller do that work, and the bar reads the controller when painted. Both bars
 * get their thumb from the same calculation.
 */
#include "tower/ui/block_panel.h"

#include <algorithm>
#include <string>

#include "platform/ui/decoration.h"
#include "platform/ui/drag_drop.h"
#include "platform/ui/effects.h"
#include "platform/ui/gesture.h"
#include "platform/ui/layout.h"
#include "platform/ui/paint.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "tower/building_block.h"
#include "tower/ui/building_block_widget.h"
#include "tower/ui/tower_buttons.h"

namespace qm {

namespace {

constexpr float kOptionSide = 24;
constexpr float kOptionAboveBelow = 8;
// Must agree with the margin of 4 counted in `kOptionFrame`, from which the portrait row's width
// is computed; otherwise the row's end could not be reached or would scroll too far.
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
  // The callbacks outlive this call, so they hold copies of the index, rotation and handler
  // instead of referring to `options`. With no press handler the keyboard callback is left empty.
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
  // The padding lies outside the draggable, which leaves the gaps where a drag scrolls the
  // portrait row.
  return ui::padding(ui::EdgeInsets::symmetric(sideSpace, kOptionAboveBelow),
                     ui::keyed("block-option-" + std::to_string(index), std::move(option)));
}

constexpr float kBarThickness = 4;
const ui::Color kBarTrack = ui::colors::white.withAlpha(0.15f);
const ui::Color kBarThumb = ui::colors::white.withAlpha(0.6f);

// A row wider than its box, moved sideways by dragging in the gaps between the options (a drag
// that starts on an option moves the block instead), and to bring the option the keyboard's focus
// moves to into sight.
ui::WidgetPtr horizontalScroller(float offset, float maxOffset, const BlockPanelOptions& options,
                                 ui::WidgetPtr content) {
  // Copies what it needs from `options`, as the handlers run after the build. The number behind
  // `scroll` belongs to the screen and must outlive them.
  const auto scrollBy = [scroll = options.scroll, onScrolled = options.onScrolled,
                         maxOffset](float dx) {
    if (!scroll) return;
    const float next = std::clamp(*scroll + dx, 0.f, maxOffset);
    // Pushing against either end changes nothing, so no rebuild is asked for.
    if (next == *scroll) return;
    *scroll = next;
    if (onScrolled) onScrolled();
  };
  // The content is placed at `-offset`, so the pointer's movement is negated: dragging 10 pixels
  // to the left raises the offset by 10, and the row follows the pointer.
  return ui::keyed(
      "block-scroller",
      ui::gestureDetector(
          {.onPanUpdate = [scrollBy](const ui::PanUpdate& u) { scrollBy(-u.delta.x); }},
          ui::focusInSight(
              [scrollBy](const ui::Rect& option, const ui::Rect& view) {
                scrollBy(ui::scrollToReveal(option.x, option.right(), view.x, view.right()));
              },
              ui::clipRect(ui::stack(
                  {ui::positioned({.left = -offset, .top = 0, .bottom = 0}, std::move(content)),
                   ui::positioned({.left = 0, .right = 0, .bottom = 0, .height = kBarThickness},
                                  ui::keyed("block-scrollbar",
                                            ui::customPaint({.painter = [offset, maxOffset](
                                                                            ui::Canvas& canvas,
                                                                            const ui::Rect& r) {
                                              if (maxOffset <= 0) return;
                                              // The bar is as wide as the view, so the content is
                                              // that width plus the scroll range: 300 wide with a
                                              // range of 100 makes 400 of content and a thumb 225
                                              // long.
                                              const ScrollThumb thumb = scrollThumb(
                                                  r.width, r.width, r.width + maxOffset, offset);
                                              canvas.fillRect(r, kBarTrack);
                                              canvas.fillRect(
                                                  {r.x + thumb.from, r.y, thumb.length, r.height},
                                                  kBarThumb);
                                            }})))})))));
}

// The landscape column's bar, along its right edge: it reads the scroll position when drawn.
ui::WidgetPtr columnScrollbar(const ui::ScrollController* scroll) {
  return ui::keyed("block-scrollbar",
                   ui::customPaint({.painter = [scroll](ui::Canvas& canvas, const ui::Rect& r) {
                     // Checked at each paint, since the scroll range is asked of the controller
                     // and not passed in by the build.
                     if (!scroll || scroll->maxOffset() <= 0) return;
                     const ScrollThumb thumb = scrollThumb(
                         r.height, r.height, r.height + scroll->maxOffset(), scroll->offset());
                     canvas.fillRect(r, kBarTrack);
                     canvas.fillRect({r.x, r.y + thumb.from, r.width, thumb.length}, kBarThumb);
                   }}));
}

}  // namespace

ScrollThumb scrollThumb(float track, float view, float content, float offset) {
  // Past this check `travel` is above 0, so the division below is sound.
  if (content <= view || track <= 0) return {};
  // The thumb is the visible share of the track, but at least 16 long, or the whole track if that
  // is shorter. For track and view 100 and content 1000, the share of 10 becomes 16.
  const float length = std::max(track * view / content, std::min(track, 16.f));
  const float travel = content - view;
  // The thumb travels over what its length leaves of the track, so it ends flush at the last
  // offset. In that example, offset 450 of 900 puts it at 84 / 2 = 42.
  return {(track - length) * std::clamp(offset, 0.f, travel) / travel, length};
}

// The frame is 108 wide, so a landscape panel of 130 leaves 11 on each side, one of 156 or more
// gives the full 24, and one narrower than the frame gives 0.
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
  // Goes through the catalogue and not the owned map, so the options keep the catalogue's order; a
  // kind with no entry counts as 0 and is skipped.
  for (const auto& [index, block] : availableBlocks()) {
    const std::int64_t count = state.blocks.get(index, 0);
    if (count == 0) continue;
    entries.add(blockOption(index, count, state.rotation, dragSide, sideSpace, options));
    ++shown;
  }
  // Only `onRotate` is moved out of `options` here; the scroll fields are still needed below.
  ui::WidgetPtr rotate =
      ui::padding(ui::EdgeInsets::all(kRotateSpace), rotateButton(std::move(options.onRotate)));

  if (layout.landscape) {
    return ui::keyed(
        "block-panel",
        ui::coloredBox(
            ui::colors::black,
            ui::column(
                {ui::expanded(ui::stack(
                     {ui::positionedFill(ui::scrollView(
                          ui::column(std::move(entries), {.size = ui::MainAxisSize::min}),
                          {.controller = options.columnScroll})),
                      ui::positioned({.top = 0, .right = 0, .bottom = 0, .width = kBarThickness},
                                     columnScrollbar(options.columnScroll))})),
                 std::move(rotate)})));
  }
  // Computed by hand because the scroll range is needed before layout. Three options of 108 + 2 *
  // 24 make 468, so a view 300 wide can scroll by 168. Any change to an option's width must be
  // made here too.
  const float rowWidth = float(shown) * (kOptionFrame + 2 * sideSpace);
  const float viewport = std::max(0.f, layout.panel.width - kSquareButtonSide - 2 * kRotateSpace);
  const float maxOffset = std::max(0.f, rowWidth - viewport);
  float offset = 0;
  // The clamped value is written back because the row gets shorter when the last block of a kind
  // is placed. Without that, the stored position could lie past the end. With no stored position
  // the row stays at 0.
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

/*
 * Turns a bag item, or none, into one framed square slot. The object only holds its arguments
 * until build() makes the widgets from them; the item is pointed to and not copied, so it must
 * still exist when build() runs.
 */
#include "field/ui/item_widget.h"

#include "platform/ui/decoration.h"
#include "platform/ui/gesture.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "tower/ui/building_block_widget.h"

namespace qm {

namespace {

constexpr float kCellInset = 4;
constexpr float kPictureInset = 4;
constexpr float kSelectedFrame = 3;
constexpr float kIdleFrame = 1;
const ui::Color kIdleFrameColour = ui::colors::white.withAlpha(0.5f);

ui::WidgetPtr picture(const PickableItem& item) {
  // building() is null for an item that is no block. normal() is then used without a test, which
  // relies on an item being one or the other.
  if (const BuildingItem* block = item.building()) {
    return BuildingBlockWidget(block->blockIndex, 0).build();
  }
  return ui::sizedBoxExpand(ui::image("assets/images/" + item.normal()->image + ".png"));
}

}  // namespace

ItemWidget::ItemWidget(const PickableItem* item, float side, Selection selection,
                       std::function<void()> onTap)
    : item_(item), side_(side), selection_(selection), onTap_(std::move(onTap)) {}

ui::WidgetPtr ItemWidget::build() const {
  const bool selected = selection_ == Selection::selected;
  ui::WidgetPtr content = item_ ? picture(*item_) : nullptr;
  // An empty `onTap` converts to false, so a slot without a handler does not take the focus.
  return ui::gestureDetector(
      {.onTap = onTap_, .focusable = static_cast<bool>(onTap_)},
      ui::sizedBox(
          {.width = side_, .height = side_},
          ui::container(
              {.margin = ui::EdgeInsets::all(kCellInset),
               .padding = ui::EdgeInsets::all(kPictureInset),
               .decoration = {.borderColor = selected ? ui::colors::white : kIdleFrameColour,
                              .borderWidth = selected ? kSelectedFrame : kIdleFrame}},
              std::move(content))));
}

}  // namespace qm

/*
 * Shows one page above one button. Each press of the button either moves the page number on and
 * asks for a rebuild, or, on the last page, hands over to the subclass's finish().
 */
#include "platform/ui/paged_box.h"

#include <cassert>

#include "platform/core/catalogue.h"
#include "platform/ui/buttons.h"
#include "platform/ui/decoration.h"
#include "platform/ui/layout.h"

namespace qm::ui {

void PagedBox::next() {
  assert(page_ < pageCount() - 1 && "PagedBox: the last page has no next one");
  ++page_;
  markNeedsBuild();
}

WidgetPtr PagedBox::build(BuildContext&) {
  // With three pages, 0 and 1 get the next button and 2 gets the done button; a single page starts
  // with done.
  const bool last = page_ == pageCount() - 1;
  WidgetPtr button = last ? textButton(style_.doneLabel.empty() ? tr("OK") : style_.doneLabel,
                                       [this] { finish(); })
                          : textButton(style_.nextLabel.empty() ? tr("Next") : style_.nextLabel,
                                       [this] { next(); });
  if (!style_.key.empty())
    button = keyed(style_.key + (last ? "-done" : "-next"), std::move(button));
  // The page gets the height left over: with the default style, 300 less 32 of padding and 12 of
  // gap, less the button.
  return keyed(
      style_.key,
      constrainedBox({.maxWidth = style_.width},
                     container({.width = style_.width,
                                .height = style_.height,
                                .padding = EdgeInsets::all(style_.padding),
                                .decoration = {.color = style_.color, .radius = style_.radius}},
                               column({expanded(center(pageContent(page_))),
                                       sizedBox({.height = style_.gap}), std::move(button)}))));
}

}  // namespace qm::ui

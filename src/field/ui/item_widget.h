#pragma once

#include <functional>

#include "platform/ui/widget.h"
#include "state/pickable_item.h"

namespace qm {

// Whether a bag slot is the one selected.
enum class Selection { idle, selected };

// One slot of the bag: a square `side` pixels wide holding a framed cell 4 pixels in from its
// edges, with a white frame 3 pixels wide when selected and a half-transparent one 1 pixel wide
// otherwise. Inside lies the item's picture: the block for a building item, the trash picture for
// any other item, nothing for an empty slot. Tapping it calls `onTap`.
class ItemWidget {
 public:
  // `item` is null for an empty slot.
  ItemWidget(const PickableItem* item, float side, Selection selection,
             std::function<void()> onTap);

  // The widgets of the slot, `side` × `side`.
  ui::WidgetPtr build() const;

 private:
  const PickableItem* item_;
  float side_;
  Selection selection_;
  std::function<void()> onTap_;
};

}  // namespace qm

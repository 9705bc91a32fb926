#pragma once

#include <optional>
#include <string>

#include "field/ui/field_run.h"
#include "platform/core/catalogue.h"
#include "platform/ui/screen.h"

namespace qm {

// The "Bag" overlay, shown by the health bar's bag button over the paused field: the load (the
// sum of the weights its slots show) against the bag's limit (50, or 70 with the Basket), the 30
// slots of the bag in 5 rows of 6, the selected item's description and weight, and "Drop". It
// follows every new state of the visit. Dropping sends the slot to GameBloc, once however often
// "Drop" is pressed; a building block also goes back into the field, near the player, where the
// arrows find it like the blocks placed at the start; trash is gone. The cross, Escape and the
// gamepad's B hide the bag.
class BagDialog final : public ui::Screen {
 public:
  // TRANSLATORS: the bag's load against its limit, as "Weight: 2.7/50".
  static constexpr const char* kLoadLine = N_("Weight: {load}/{limit}");
  // The selected item's weight ("--" with none).
  static constexpr const char* kItemWeightLine = N_("item weight: {weight}");
  // In place of a description while no item is selected.
  static constexpr const char* kNothingSelected = N_("Select an item");

  explicit BagDialog(FieldRun run) : run_(run) {}
  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

  // The slot tapped last that held an item, if any; it stays on a slot emptied by "Drop".
  std::optional<int> selected() const { return selected_; }

  // The side of one slot in a window of `window`: a sixth of the width inside a box at most 400
  // wide, less when the window is too low for the bag.
  static float slotSide(ui::Size window);
  // The load the header shows for `items`: their weights added up, in the number form of the
  // slots ("2.7", "12.47"), a whole load without decimals ("8").
  static std::string loadText(const field::BagItems& items);

 private:
  // Selects `slot` when it holds an item.
  void select(int slot);
  // Drops the selected item, if there is one.
  void drop();

  FieldRun run_;
  std::optional<int> selected_;
  // The slot whose drop was sent last: pressing "Drop" again before its item has left does nothing.
  std::optional<int> dropping_;
};

}  // namespace qm

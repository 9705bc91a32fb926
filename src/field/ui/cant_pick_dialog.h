#pragma once

#include "field/ui/field_run.h"
#include "platform/ui/screen.h"

namespace qm {

// Why the bag refused an item.
enum class Refusal {
  tooHeavy,  // "Overload": the item would take the bag over its weight limit
  bagFull,   // "Overitem": every slot holds an item
};

// The "Overload" and "Overitem" overlays: a short notice at the bottom of the screen that the bag
// cannot take an item. The field keeps running under it and input passes through it. It hides
// itself 2 s of wall-clock time after it was shown, paused field or not.
class CantPickDialog final : public ui::Screen {
 public:
  static constexpr Duration kShownFor = std::chrono::seconds(2);

  CantPickDialog(FieldRun run, Refusal refusal) : run_(run), refusal_(refusal) {}
  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

  // The notice's words for `refusal`.
  static std::string message(Refusal refusal);

 private:
  FieldRun run_;
  Refusal refusal_;
};

}  // namespace qm

#pragma once

#include "field/ui/field_run.h"
#include "platform/ui/screen.h"

namespace qm {

// The "HealthBar" overlay: a row across the top of the field, 24 pixels in from the window's
// edges. On the left, taking the free width up to 500 pixels, the health bar, whose fill follows
// the visit's health (1 is full, 0 or less empty); on the right the bag button, which shows "Bag"
// (the field screen pauses the field under it).
class HealthBarWidget final : public ui::Screen {
 public:
  explicit HealthBarWidget(FieldRun run) : run_(run) {}
  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

  // The width of the bar in a window `windowWidth` wide.
  static float barWidth(float windowWidth);
  // The part of a bar `width` wide that shows the fill at `health`, from its left edge: the fill
  // starts 30/256 of the way in and spans 220/256 of the width at full health.
  struct Span {
    float from = 0;
    float to = 0;
  };
  static Span fillSpan(float width, double health);
  // How far down from the window's top the row reaches, with a gap below it, in a window
  // `windowWidth` wide: what the field's direction arrows keep clear of.
  static float coveredTop(float windowWidth);

 private:
  FieldRun run_;
};

}  // namespace qm

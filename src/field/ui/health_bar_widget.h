#pragma once

#include <string>

#include "field/ui/field_run.h"
#include "platform/core/catalogue.h"
#include "platform/ui/animation.h"
#include "platform/ui/screen.h"

namespace qm {

// The "HealthBar" overlay: a row across the top of the field, 24 pixels in from the window's
// edges. On the left, taking the free width up to 500 pixels, the health bar, whose fill follows
// the visit's health (1 is full, 0 or less empty); on the right the bag button, which shows "Bag"
// (the field screen pauses the field under it). Under the bar, one small line tells where the
// player stands: the day, the savings, the bag's load and the blocks picked today. Each pickup
// shows a short sign over the worker ("+1 block", "+$0.30") that rises and fades.
class HealthBarWidget final : public ui::Screen {
 public:
  // How long a pickup's sign stays, on the wall clock.
  static constexpr Duration kSignFor = std::chrono::milliseconds(1200);
  // TRANSLATORS: the field's status strip; the three spaces part its four figures.
  static constexpr const char* kStatusLine =
      N_("Day {day}   Savings {savings}   Bag {load}/{limit}   Blocks today {blocks}");
  // TRANSLATORS: shown over the worker as he picks up a building block.
  static constexpr const char* kBlockSign = N_("+1 block");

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

  // The status line (kStatusLine): "Day 3   Savings $4.30   Bag 12/50   Blocks today 2".
  static std::string statusText(const GameContent& content, const field::GameState& state);
  // The sign a pickup of `item` shows: "+1 block", or the trash's price ("+$0.30").
  static std::string signText(const PickableItem& item);
  // The sign shown now, empty when none.
  const std::string& sign() const { return sign_; }

 private:
  // A new state of the visit: rebuilds only when what the overlay shows changed, and starts a
  // sign for each item that came into the bag.
  void onState(const field::GameState& state);

  FieldRun run_;
  // What the overlay last drew of the visit's state.
  double health_ = 0;
  double weight_ = 0;
  double maxWeight_ = 0;
  field::BagItems items_;
  std::string sign_;
  // Where the sign started, in the overlay's pixels: the worker's place when the item came in.
  float signX_ = 0;
  float signY_ = 0;
  ui::AnimationController signRise_{*this, kSignFor, ui::Curve::easeOut};
};

}  // namespace qm

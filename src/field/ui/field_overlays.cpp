/*
 * Maps each overlay key of the field to a new screen, which the caller owns. The field page calls
 * it for keys that have no screen yet and asserts that the result is not null, so a new overlay
 * key needs its line here too.
 */
#include "field/ui/bag_dialog.h"
#include "field/ui/cant_pick_dialog.h"
#include "field/ui/dead_dialog.h"
#include "field/ui/field_run.h"
#include "field/ui/field_tutorial_dialog.h"
#include "field/ui/health_bar_widget.h"
#include "field/ui/leave_field_dialog.h"
#include "field/ui/pause_panel.h"
#include "field/ui/summary_dialog.h"

namespace qm {

std::unique_ptr<ui::Screen> makeFieldOverlay(const std::string& key, FieldRun run) {
  if (key == overlay::kHealthBar) return std::make_unique<HealthBarWidget>(run);
  if (key == overlay::kTutorial) return std::make_unique<FieldTutorialDialog>(run);
  if (key == overlay::kLeave) return std::make_unique<LeaveFieldDialog>(run);
  if (key == overlay::kBag) return std::make_unique<BagDialog>(run);
  // Both notices share one class; the refusal passed here must match the key.
  if (key == overlay::kOverload) return std::make_unique<CantPickDialog>(run, Refusal::tooHeavy);
  if (key == overlay::kOveritem) return std::make_unique<CantPickDialog>(run, Refusal::bagFull);
  if (key == overlay::kSummary) return std::make_unique<SummaryDialog>(run);
  // Takes no run, since its answers go to GlobalBloc.
  if (key == overlay::kDead) return std::make_unique<DeadDialog>();
  if (key == overlay::kPause) return std::make_unique<PausePanel>(run);
  return nullptr;
}

}  // namespace qm

/*
 * Maps an overlay key to a newly built screen, comparing the key's text with each known name in
 * turn.
 */
#include "fieldscreen/bag_dialog.h"
#include "fieldscreen/cant_pick_dialog.h"
#include "fieldscreen/dead_dialog.h"
#include "fieldscreen/field_run.h"
#include "fieldscreen/field_tutorial_dialog.h"
#include "fieldscreen/health_bar_widget.h"
#include "fieldscreen/leave_field_dialog.h"
#include "fieldscreen/summary_dialog.h"

namespace qm {

// The run is copied into the screens that take it, but it holds references, so they all act on the
// same game and bloc. The two refusals share one dialog, told apart by the Refusal value.
std::unique_ptr<ui::Screen> makeFieldOverlay(const std::string& key, FieldRun run) {
  if (key == overlay::healthBar) return std::make_unique<HealthBarWidget>(run);
  if (key == overlay::tutorial) return std::make_unique<FieldTutorialDialog>(run);
  if (key == overlay::leave) return std::make_unique<LeaveFieldDialog>(run);
  if (key == overlay::bag) return std::make_unique<BagDialog>(run);
  if (key == overlay::overload) return std::make_unique<CantPickDialog>(run, Refusal::tooHeavy);
  if (key == overlay::overitem) return std::make_unique<CantPickDialog>(run, Refusal::bagFull);
  if (key == overlay::summary) return std::make_unique<SummaryDialog>(run);
  if (key == overlay::dead) return std::make_unique<DeadDialog>();
  return nullptr;
}

}  // namespace qm

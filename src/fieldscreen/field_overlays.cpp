#include <cassert>

#include "fieldscreen/field_run.h"
#include "fieldscreen/field_tutorial_dialog.h"
#include "fieldscreen/health_bar_widget.h"

namespace qm {

std::unique_ptr<ui::Screen> makeFieldOverlay(const std::string& key, FieldRun run) {
  if (key == overlay::healthBar) return std::make_unique<HealthBarWidget>(run);
  if (key == overlay::tutorial) return std::make_unique<FieldTutorialDialog>(run);
  return nullptr;
}

}  // namespace qm

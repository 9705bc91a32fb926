#pragma once

#include "field/ui/field_run.h"
#include "platform/ui/screen.h"

namespace qm {

// The "Leave" overlay, shown when the player touches the portal: it pauses the field and asks
// whether to leave the mountain. "Yes" hides it and shows the day summary over the still paused
// field; "No" hides it and resumes the field. It covers only its own box, so the bag button stays
// within reach.
class LeaveFieldDialog final : public ui::Screen {
 public:
  explicit LeaveFieldDialog(FieldRun run) : run_(run) {}
  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

 private:
  FieldRun run_;
};

}  // namespace qm

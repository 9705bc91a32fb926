#pragma once

#include "field/ui/field_run.h"
#include "platform/ui/screen.h"

namespace qm {

// The "Leave" overlay, shown when the player touches the portal: it asks whether to leave the
// mountain (the field screen pauses the field under it). "Yes" hides it and shows the day summary
// over the still paused field; "No" hides it, and the field runs on unless another dialog covers
// it. It covers only its own box, so the bag button stays within reach.
class LeaveFieldDialog final : public ui::Screen {
 public:
  explicit LeaveFieldDialog(FieldRun run) : run_(run) {}
  ui::WidgetPtr build(ui::BuildContext& context) override;

 private:
  FieldRun run_;
};

}  // namespace qm

#pragma once

#include "field/ui/field_run.h"
#include "platform/ui/screen.h"

namespace qm {

// The "Tutorial" overlay: four pages about the field in a brown box. It lets the field run for
// its first 200 ms, then pauses it; "Next" turns the page, and "OK" on the last one resumes the
// field, hides the tutorial and records it as done (finishTutorial for the field), so later
// visits start without it.
class FieldTutorialDialog final : public ui::Screen {
 public:
  static constexpr int kPages = 4;

  explicit FieldTutorialDialog(FieldRun run) : run_(run) {}
  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;
  int page() const { return page_; }

 private:
  FieldRun run_;
  int page_ = 0;
};

}  // namespace qm

#pragma once

#include "field/ui/field_run.h"
#include "platform/ui/paged_box.h"

namespace qm {

// The "Tutorial" overlay: four pages about the field in a brown box (the field screen pauses the
// field under it after its first 200 ms). "Next" turns the page, and "OK" on the last one hides
// the tutorial and records it as done (finishTutorial for the field), so later visits start
// without it.
class FieldTutorialDialog final : public ui::PagedBox {
 public:
  static constexpr int kPages = 4;

  explicit FieldTutorialDialog(FieldRun run);
  // The box in the middle of the field; taps around it do not reach the field.
  ui::WidgetPtr build(ui::BuildContext& context) override;

 private:
  int pageCount() const override { return kPages; }
  ui::WidgetPtr pageContent(int page) const override;
  void finish() override;

  FieldRun run_;
};

}  // namespace qm

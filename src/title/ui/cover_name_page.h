#pragma once

#include "platform/ui/animation.h"
#include "platform/ui/screen.h"
#include "platform/ui/text_field.h"
#include "title/ui/cover_page.h"

namespace qm {

// Asks for the player's name, once and for good: an empty name is refused, anything else
// (blanks too) is confirmed in a dialog and sent to GlobalBloc, which starts a fresh record.
class CoverNamePage final : public ui::Screen {
 public:
  explicit CoverNamePage(CoverActions actions);
  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

 private:
  void confirm();

  CoverActions actions_;
  ui::TextEditingController name_;
  ui::AnimationController fade_{*this, std::chrono::milliseconds(500), ui::Curve::easeOut};
};

}  // namespace qm

#pragma once

#include "platform/core/catalogue.h"
#include "platform/ui/animation.h"
#include "platform/ui/screen.h"
#include "platform/ui/text_field.h"
#include "title/ui/cover_page.h"

namespace qm {

// Asks for the player's name, once and for good: an empty name is refused, anything else
// (blanks too) is confirmed in a dialog and sent to GlobalBloc, which starts a fresh record.
// Without a keyboard the name is typed on a letter grid (title/ui/letter_grid.h) driven by the
// d-pad and A: it shows from the start when a gamepad is plugged in, and the "Letters" button
// shows it by choice ("Keyboard" goes back to the text field, which a system keyboard types in).
class CoverNamePage final : public ui::Screen {
 public:
  // The question that asks to confirm the name; {name} is the name typed.
  static constexpr const char* kNameQuestion = N_("Your name is {name}");
  explicit CoverNamePage(CoverActions actions);
  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

 private:
  void confirm();
  // Shows the letter grid (true) or the text field.
  void showGrid(bool on);
  // A key of the grid typed `character`; after it, letters are lower case.
  void type(const std::string& character);
  void erase();

 public:
  // True while the letter grid is shown.
  bool showsGrid() const { return grid_; }

 private:
  bool grid_ = false;
  bool upper_ = true;  // the grid's next letter in upper case: the first, and after Shift

  CoverActions actions_;
  ui::TextEditingController name_;
  ui::AnimationController fade_{*this, std::chrono::milliseconds(500), ui::Curve::easeOut};
};

}  // namespace qm

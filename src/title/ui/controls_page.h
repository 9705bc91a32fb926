#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/screen.h"
#include "platform/ui/scroll_view.h"
#include "title/ui/cover_widgets.h"

namespace qm {

// One line of the controls: what the player does ("Arrow keys, d-pad") and what it does ("Walk").
struct ControlBinding {
  std::string input;
  std::string action;
};

// The controls of one place of the game: the field, the tower, the menus, the story.
struct ControlSection {
  std::string title;
  std::vector<ControlBinding> bindings;
};

// What every key, pointer gesture and gamepad button does, place by place.
const std::vector<ControlSection>& controlSections();

// One page listing controlSections(), in two columns when the window is wide and one when it is
// tall; the list scrolls when it does not fit. Back and Escape leave it. Reached from the options
// page, and shown on its own as a dialog (the field's pause panel) whose Back closes it.
class ControlsPage final : public ui::Screen {
 public:
  // `back` is what Back and Escape do; unset, they close the dialog the page is shown in. A page
  // shown over a game (in a dialog) has a solid panel.
  explicit ControlsPage(std::function<void()> back = {}, PanelFill fill = PanelFill::solid);
  // Opens the page as a dialog over what `context` shows; Back and Escape close it.
  static ui::DialogHandle show(ui::BuildContext& context);

  ui::WidgetPtr build(ui::BuildContext& context) override;

 private:
  void back();

  std::function<void()> back_;
  PanelFill fill_;
  ui::ScrollController scroll_;
};

}  // namespace qm

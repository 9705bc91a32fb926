#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/catalogue.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input_map.h"
#include "platform/ui/screen.h"
#include "platform/ui/scroll_view.h"
#include "title/ui/cover_widgets.h"

namespace qm {

// The places of the game the Controls page lists, in its order, with their titles: every
// action of the input table (platform/ui/input_map.h) is in the section of its place.
struct ControlSection {
  std::string title;
  std::vector<ui::Action> actions;
};
std::vector<ControlSection> controlSections();

// What a remap said, for the line under the list: "W walks up now".
std::string remapMessage(ui::Action action, const ui::Binding& input,
                         const ui::InputMap::RemapResult& result);

// One page listing the input table by controlSections(), in two columns when the window is wide
// and one when it is tall; the list scrolls when it does not fit. Each action shows its inputs
// for the device in hand (keys, or the buttons of the pad held); pressing them waits for the new
// key or button, which replaces them (Escape cancels the wait), and "Reset to defaults" undoes
// every change. Back and Escape leave it. Reached from the options
// page, and shown on its own as a dialog (the field's pause panel) whose Back closes it.
class ControlsPage final : public ui::Screen {
 public:
  // What the page says of a remap: taken, taken from another action, refused.
  // TRANSLATORS: {action} is an action name of the Controls page ("Walk up"), {input} the name
  // of a key or button ("W", "Cross").
  static constexpr const char* kRemapped = N_("{action}: {input}");
  // TRANSLATORS: {action} and {other} are action names of the Controls page ("Walk up"),
  // {input} the name of a key or button ("W", "Cross").
  static constexpr const char* kRemappedFrom = N_("{action}: {input}, which is no longer {other}");
  // TRANSLATORS: {other} is an action name of the Controls page ("Walk up"), {input} the name
  // of a key ("W").
  static constexpr const char* kOnlyKey =
      N_("{input} is the only key of {other}: give that another first");
  // `back` is what Back and Escape do; unset, they close the dialog the page is shown in. A page
  // shown over a game (in a dialog) has a solid panel.
  explicit ControlsPage(std::function<void()> back = {}, PanelFill fill = PanelFill::solid);
  // Opens the page as a dialog over what `context` shows; Back and Escape close it.
  static ui::DialogHandle show(ui::BuildContext& context);

  ui::WidgetPtr build(ui::BuildContext& context) override;

 private:
  void back();
  ui::WidgetPtr row(ui::Action action, float width);
  ui::WidgetPtr sectionColumn(const std::vector<const ControlSection*>& sections, float width);
  // A key or button came while waiting for one.
  void take(ui::InputCode code, std::uint16_t mods);

  std::function<void()> back_;
  PanelFill fill_;
  ui::ScrollController scroll_;
  // The action waiting for its new input, if any.
  std::optional<ui::Action> waiting_;
  std::string message_;
};

}  // namespace qm

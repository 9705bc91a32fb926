#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/ui/animation.h"
#include "platform/ui/dialog.h"
#include "platform/ui/screen.h"
#include "state/settings_table.h"
#include "title/ui/cover_widgets.h"

namespace qm {

class ControlsPage;
class SettingsBloc;
struct SettingRow;

// The player's settings: one control for each row of the settings table (state/settings_table.h):
// the volumes, fullscreen, the text size and the assist; and the page of controls. It is a title
// sub-page, or a dialog over another screen (the field's pause panel) whose Back closes it. Escape
// is Back; on the controls it comes back here. It follows and changes the run's SettingsBloc, and
// the effects slider, let go, plays the EffectsSample the run publishes
// (title/ui/effects_sample.h), if any.
class OptionsPage final : public ui::Screen {
 public:
  // `back` is what Back and Escape do; unset, they close the dialog the page is shown in.
  explicit OptionsPage(std::function<void()> back = {});
  ~OptionsPage() override;
  // Opens the page as a dialog over what `context` shows; Back and Escape close it, a tap beside
  // it does not (a slider dragged past the panel must not close it).
  static ui::DialogHandle show(ui::BuildContext& context);

  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

  // The key of the control that changes the setting `id` ("setting-music_volume").
  static std::string controlKey(SettingId id);
  // What a slider's label says of the setting `id` at `value`, in the language in force ("Music
  // 40 %").
  static std::string sliderLabel(SettingId id, int value);

  // True while the page shows the controls instead of the settings.
  bool showsControls() const { return controls_ != nullptr; }

 private:
  void back();
  void playSample();
  // The row's name and value beside its control: a slider over its range for a number, an On and
  // Off button for a toggle. Every change goes to `settings` as settings::Set.
  ui::WidgetPtr settingControl(const SettingRow& row, const Settings& now, SettingsBloc& settings,
                               const ui::SliderStyle& look);
  // Solid over a game (in a dialog), dim over the title's art.
  PanelFill panelFill() const { return back_ ? PanelFill::dim : PanelFill::solid; }

  std::function<void()> back_;
  std::unique_ptr<ControlsPage> controls_;
  float labelWidth_ = 0;  // the rows' labels, as wide as the text size wants (set by build)
  ui::AnimationController fade_{*this, std::chrono::milliseconds(500), ui::Curve::easeOut};
};

}  // namespace qm

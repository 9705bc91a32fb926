#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/ui/animation.h"
#include "platform/ui/dialog.h"
#include "platform/ui/screen.h"
#include "title/ui/cover_widgets.h"

namespace qm {

class ControlsPage;

// The player's settings: the music and the effects volume (sliders from 0 to 100 % in steps of
// 10), fullscreen on or off, and the page of controls. It is a title sub-page, or a dialog over
// another screen (the field's pause panel) whose Back closes it. Escape is Back; on the controls
// it comes back here. It follows and changes the run's SettingsBloc, and the effects slider, let
// go, plays the EffectsSample the run publishes (title/ui/effects_sample.h), if any.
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

  // True while the page shows the controls instead of the settings.
  bool showsControls() const { return controls_ != nullptr; }

 private:
  void back();
  void playSample();
  // Solid over a game (in a dialog), dim over the title's art.
  PanelFill panelFill() const { return back_ ? PanelFill::dim : PanelFill::solid; }

  std::function<void()> back_;
  std::unique_ptr<ControlsPage> controls_;
  ui::AnimationController fade_{*this, std::chrono::milliseconds(500), ui::Curve::easeOut};
};

}  // namespace qm

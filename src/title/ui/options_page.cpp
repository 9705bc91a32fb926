#include "title/ui/options_page.h"

#include <string>

#include "platform/ui/buttons.h"
#include "platform/ui/layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "state/settings_bloc.h"
#include "title/ui/controls_page.h"
#include "title/ui/cover_widgets.h"
#include "title/ui/effects_sample.h"

namespace qm {

namespace {

constexpr float kLabelWidth = 190;
constexpr float kControlWidth = 300;
constexpr float kLabelSize = 24;

std::string percent(const char* name, int volume) {
  return std::string(name) + " " + std::to_string(volume) + " %";
}

// A setting's name (with its value) beside the control that changes it, the controls of every
// row lined up on one edge.
ui::WidgetPtr settingRow(std::string label, ui::WidgetPtr control) {
  return ui::row(
      {ui::sizedBox({.width = kLabelWidth},
                    ui::text(std::move(label), {.size = kLabelSize, .color = ui::colors::white})),
       ui::sizedBox({.width = kControlWidth},
                    ui::align({.alignment = ui::Alignment::centerLeft(), .heightFactor = 1},
                              std::move(control)))},
      {.size = ui::MainAxisSize::min, .spacing = 16});
}

}  // namespace

OptionsPage::OptionsPage(std::function<void()> back) : back_(std::move(back)) {}

OptionsPage::~OptionsPage() = default;

ui::DialogHandle OptionsPage::show(ui::BuildContext& context) {
  return ui::showDialog(context, std::make_unique<OptionsPage>(), ui::Dismissible::notDismissible);
}

void OptionsPage::initState() {
  watch(context().read<SettingsBloc>());
  fade_.forward();
}

void OptionsPage::back() {
  if (!back_) {
    context().closeDialog();
    return;
  }
  const auto leave = back_;
  leave();  // may dispose this page
}

void OptionsPage::playSample() {
  EffectsSample* sample = context().tryRead<EffectsSample>();
  if (!sample) return;
  // Queued behind the volume just sent, so the sample sounds at the new volume.
  context().loop().post([sample] { sample->play(); });
}

ui::WidgetPtr OptionsPage::build(ui::BuildContext& context) {
  if (controls_) return ui::screenSlot(*controls_);
  SettingsBloc& settings = context.read<SettingsBloc>();
  const Settings& now = settings.state();
  const ui::SliderStyle look = coverSlider();

  ui::Children items;
  items.add(ui::text("Options", {.family = "Destroy", .size = 48, .color = ui::colors::white}));
  items.add(settingRow(
      percent("Music", now.musicVolume),
      ui::keyed("music-slider",
                ui::slider(
                    {.value = now.musicVolume,
                     .max = Settings::kMaxVolume,
                     .step = Settings::kVolumeStep,
                     .onChanged = [&settings](int v) { settings.add(settings::SetMusicVolume{v}); },
                     .width = kControlWidth,
                     .style = look}))));
  items.add(settingRow(
      percent("Effects", now.effectsVolume),
      ui::keyed("effects-slider",
                ui::slider({.value = now.effectsVolume,
                            .max = Settings::kMaxVolume,
                            .step = Settings::kVolumeStep,
                            .onChanged =
                                [&settings](int v) { settings.add(settings::SetEffectsVolume{v}); },
                            .onChangeEnd = [this](int) { playSample(); },
                            .width = kControlWidth,
                            .style = look}))));
  const bool full = now.fullscreen;
  ui::ButtonStyle toggle = coverPixelButton(kLabelSize, full);
  // As wide as the sliders above it, so Down from them comes here.
  toggle.width = kControlWidth;
  items.add(settingRow(
      "Fullscreen",
      ui::keyed("fullscreen-toggle",
                ui::pixelButton(
                    full ? "On" : "Off",
                    [&settings, full] { settings.add(settings::SetFullscreen{!full}); }, toggle))));

  ui::ButtonStyle wide = coverPixelButton(kLabelSize);
  wide.width = 160;
  items.add(ui::row({ui::keyed("options-controls", ui::pixelButton(
                                                       "Controls",
                                                       [this] {
                                                         controls_ = std::make_unique<ControlsPage>(
                                                             [this] {
                                                               controls_.reset();
                                                               markNeedsBuild();
                                                             },
                                                             panelFill());
                                                         markNeedsBuild();
                                                       },
                                                       wide)),
                     ui::pixelButton(
                         "Back", [this] { back(); }, wide)},
                    {.size = ui::MainAxisSize::min, .spacing = 24}));

  return coverBackHandler(
      [this] { back(); },
      coverPanel(ui::fadeIn(fade_, ui::column(std::move(items),
                                              {.main = ui::MainAxisAlignment::spaceEvenly})),
                 panelFill()));
}

}  // namespace qm

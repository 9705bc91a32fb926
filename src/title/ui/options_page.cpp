/*
 * Lays out one control for each labelled settings row, with Controls and Back beneath, and sends
 * each change to SettingsBloc as settings::Set. No setting is kept here: build reads the bloc's
 * current state, and the button handlers carry a value worked out in that build. controls_
 * switches the view: while it holds a page, build shows that page instead. Whether back_ is set
 * decides both how the page is left and how its panel is filled.
 */
#include "title/ui/options_page.h"

#include <algorithm>
#include <string>

#include "platform/core/catalogue.h"
#include "platform/ui/buttons.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "state/settings_bloc.h"
#include "title/ui/controls_page.h"
#include "title/ui/cover_widgets.h"
#include "title/ui/effects_sample.h"

namespace qm {

namespace {

constexpr float kLabelWidth = 230;
constexpr float kControlWidth = 300;
constexpr float kLabelSize = 24;
// Taller than the other title panels: one row per setting.
constexpr float kPanelHeight = 560;

// A setting's name (with its value) beside the control that changes it, the controls of every
// row lined up on one edge.
ui::WidgetPtr labelled(float labelWidth, std::string label, ui::WidgetPtr control) {
  return ui::row(
      {ui::sizedBox({.width = labelWidth},
                    ui::text(std::move(label), {.size = kLabelSize, .color = ui::colors::white})),
       ui::sizedBox({.width = kControlWidth},
                    ui::align({.alignment = ui::Alignment::centerLeft(), .heightFactor = 1},
                              std::move(control)))},
      {.size = ui::MainAxisSize::min, .spacing = 16});
}

}  // namespace

std::string OptionsPage::sliderLabel(SettingId id, int value) {
  const SettingRow& row = settingRow(id);
  return tr(row.label) + " " + row.shown(value);
}

std::string OptionsPage::controlKey(SettingId id) {
  return "setting-" + std::string(settingRow(id).key);
}

ui::WidgetPtr OptionsPage::settingControl(const SettingRow& row, const Settings& now,
                                          SettingsBloc& settings, const ui::SliderStyle& look) {
  const int value = row.valueOf(now);
  const SettingId id = row.id;
  if (row.type == SettingType::toggle) {
    ui::ButtonStyle toggle = coverPixelButton(kLabelSize, value != 0);
    // As wide as the sliders, so Up and Down from them come here.
    toggle.width = kControlWidth;
    return labelled(labelWidth_, tr(row.label),
                    ui::keyed(controlKey(id), ui::pixelButton(
                                                  row.shown(value),
                                                  [&settings, id, value] {
                                                    // Any value but 0 counts as on: 0 sends 1, anything
                                                    // else sends 0. The value is the one from this
                                                    // build, so the button has to be built again before
                                                    // a second press can switch back.
                                                    settings.add(settings::Set{id, value == 0});
                                                  },
                                                  toggle)));
  }
  if (row.type == SettingType::choice) {
    // A press steps to the next choice, round from the last to the first.
    ui::ButtonStyle choice = coverPixelButton(kLabelSize);
    choice.width = kControlWidth;
    // Choices move by one, whatever row.step holds. With low 0 and high 2, a value of 1 goes to 2
    // and 2 goes to 0; the >= also brings a value above the range back to low.
    const int next = value >= row.high ? row.low : value + 1;
    return labelled(labelWidth_, tr(row.label),
                    ui::keyed(controlKey(id), ui::pixelButton(
                                                  row.shown(value),
                                                  [&settings, id, next] {
                                                    settings.add(settings::Set{id, next});
                                                  },
                                                  choice)));
  }
  ui::SliderOptions slider{.value = value,
                           .min = row.low,
                           .max = row.high,
                           .step = row.step,
                           .onChanged =
                               [&settings, id](int v) {
                                 settings.add(settings::Set{id, v});
                               },
                           .width = kControlWidth,
                           .style = look};
  // Let go, the effects slider plays a sample at the volume it now has.
  if (id == SettingId::effectsVolume) slider.onChangeEnd = [this](int) { playSample(); };
  // The two button kinds show their value on the button; a slider's value goes into its label
  // instead.
  return labelled(labelWidth_, sliderLabel(id, value),
                  ui::keyed(controlKey(id), ui::slider(std::move(slider))));
}

OptionsPage::OptionsPage(std::function<void()> back) : back_(std::move(back)) {}

// Defined here, where ControlsPage is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete the page.
OptionsPage::~OptionsPage() = default;

ui::DialogHandle OptionsPage::show(ui::BuildContext& context) {
  // Built without a back function, so back() closes the dialog and panelFill() gives the solid
  // fill.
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
  // Called through a local copy: if the call destroys this page, back_ goes with it, and the
  // function being run must outlive that. Nothing after the call may touch a member.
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
  // The labels and the buttons widen with the player's text size, so no word is split.
  const float textScale = context.theme().textScale;
  // Must be set before the loop below, since settingControl reads it for each row. At a text scale
  // of 1.5 the labels are 345 wide, while the controls stay at 300.
  labelWidth_ = kLabelWidth * textScale;

  ui::Children items;
  items.add(ui::text(tr("Options"), {.family = "Destroy", .size = 48, .color = ui::colors::white}));
  ui::Children rows;
  for (const SettingRow& row : settingRows()) {
    // A row with an empty label gets no control, so a setting can be in the table without being
    // offered here.
    if (!row.label.empty()) rows.add(settingControl(row, now, settings, look));
  }
  // The rows take the height left between the heading and the buttons and scroll within it, so
  // Controls and Back stay in view in a low window.
  items.add(ui::expanded(
      ui::scrollView(ui::column(std::move(rows), {.size = ui::MainAxisSize::min, .spacing = 12}))));

  ui::ButtonStyle wide = coverPixelButton(kLabelSize);
  wide.width = 160 * textScale;
  items.add(ui::row({ui::keyed("options-controls", ui::pixelButton(
                                                       tr("Controls"),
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
                     ui::keyed("options-back", ui::pixelButton(
                                                   tr("Back"), [this] { back(); }, wide))},
                    {.size = ui::MainAxisSize::min, .spacing = 24}));

  // The panel leaves at least 40 of the window's height free: a window 480 high gives 440, and
  // from 600 up the panel has its full 560.
  return coverBackHandler(
      [this] { back(); },
      ui::center(coverDimPanel(
          ui::sizedBox({.height = std::min(kPanelHeight, context.windowSize().height - 40)},
                       ui::fadeIn(fade_, ui::column(std::move(items), {.spacing = 16}))),
          panelFill())));
}

}  // namespace qm

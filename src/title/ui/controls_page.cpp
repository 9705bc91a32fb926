#include "title/ui/controls_page.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>

#include "platform/core/catalogue.h"
#include "platform/ui/buttons.h"
#include "platform/ui/gesture.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "title/ui/cover_widgets.h"

namespace qm {

namespace {

constexpr float kTextSize = 18;
constexpr float kRowHeight = 30;
constexpr float kInputWidth = 260;
constexpr float kColumnGap = 48;
// Two columns only where each holds the keys and a line of words beside them.
constexpr float kMinColumnWidth = 480;
// Room left around the panel, and the panel's widest (landscape) and tallest (portrait) extent.
constexpr float kMargin = 32;
constexpr float kMaxWidthLandscape = 1120;
constexpr float kMaxWidthPortrait = 620;
constexpr float kMaxHeight = 1080;
// The keys in the dusk's orange of the sliders, the words white.
constexpr ui::Color kInputColour{247, 186, 112};
// The padding of the dim panel (cover_widgets.cpp).
constexpr float kPanelPadX = 32;
constexpr float kPanelPadY = 20;
// How far Page Up and Page Down scroll the list.
constexpr float kPageStep = 240;

// The heading over `place`'s actions, in the language shown now.
std::string sectionTitle(ui::ActionPlace place) {
  switch (place) {
    case ui::ActionPlace::field:
      return tr("Field");
    case ui::ActionPlace::play:
      return tr("Field, tower and story");
    case ui::ActionPlace::blockInHand:
      return tr("Tower, a block in hand");
    case ui::ActionPlace::story:
      return tr("Story");
    case ui::ActionPlace::menus:
      return tr("Menus");
    case ui::ActionPlace::everywhere:
      return tr("Window");
  }
  return "";
}

}  // namespace

std::vector<ControlSection> controlSections() {
  using P = ui::ActionPlace;
  std::vector<ControlSection> out;
  for (P place : {P::field, P::play, P::blockInHand, P::story, P::menus, P::everywhere}) {
    ControlSection s{sectionTitle(place), {}};
    for (const ui::ActionInfo& a : ui::actionTable()) {
      if (a.place == place) s.actions.push_back(a.action);
    }
    out.push_back(std::move(s));
  }
  return out;
}

std::string remapMessage(ui::Action action, const ui::Binding& input,
                         const ui::InputMap::RemapResult& result) {
  const std::string name = ui::inputName(input, ui::inputMap().device());
  const std::string label = tr(ui::actionInfo(action).label);
  const bool button = ui::isPadButton(input.code);
  using R = ui::InputMap::Remap;
  // TRANSLATORS: {action} and {other} are action names of the Controls page ("Walk up"),
  // {input} the name of a key or button ("W", "Cross").
  switch (result.outcome) {
    case R::taken:
      return fmt(tr(ControlsPage::kRemapped), {{"action", label}, {"input", name}});
    case R::movedFromOther:
      return fmt(
          tr(ControlsPage::kRemappedFrom),
          {{"action", label}, {"input", name}, {"other", tr(ui::actionInfo(*result.other).label)}});
    case R::refused:
      if (!result.other) return fmt(tr("{action} takes keys only"), {{"action", label}});
      return fmt(button ? tr("{input} is the only button of {other}: give that another first")
                        : tr(ControlsPage::kOnlyKey),
                 {{"input", name}, {"other", tr(ui::actionInfo(*result.other).label)}});
  }
  return {};
}

ControlsPage::ControlsPage(std::function<void()> back, PanelFill fill)
    : back_(std::move(back)), fill_(fill) {}

ui::DialogHandle ControlsPage::show(ui::BuildContext& context) {
  return ui::showDialog(context, std::make_unique<ControlsPage>(), ui::Dismissible::notDismissible);
}

void ControlsPage::back() {
  if (!back_) {
    context().closeDialog();
    return;
  }
  const auto leave = back_;
  leave();  // may dispose this page
}

ui::WidgetPtr ControlsPage::row(ui::Action action, float width) {
  // The inputs take a fixed column where there is room, and a share of a narrow one.
  const float inputWidth = std::min(kInputWidth, width * 0.45f);
  const ui::ActionInfo& info = ui::actionInfo(action);
  const bool waiting = waiting_ == action;
  const std::string inputs = waiting ? tr("Press a key or button") : ui::inputMap().prompt(action);
  ui::ButtonStyle style{.fontSize = kTextSize, .foreground = kInputColour, .radius = 4};
  // Tight rows of one line each (a long list of inputs shrinks a little, then takes a second
  // line): the whole table fits a 1280 × 720 window in two columns.
  style.padding = ui::EdgeInsets::symmetric(6, 2);
  style.width = inputWidth;
  style.minHeight = kRowHeight;
  ui::WidgetPtr pick = ui::button(
      ui::ButtonKind::text,
      ui::text(inputs, {.size = kTextSize,
                        .color = waiting ? ui::colors::white : kInputColour,
                        .align = ui::TextAlign::center,
                        .fit = ui::TextFit::shrinkThenWrap}),
      [this, action] {
        waiting_ = action;
        message_.clear();
        markNeedsBuild();
      },
      style);
  return ui::row(
      {ui::sizedBox({.width = inputWidth},
                    ui::keyed("control-" + std::string(info.name), std::move(pick))),
       ui::expanded(ui::text(tr(info.label), {.size = kTextSize, .color = ui::colors::white}))},
      {.cross = ui::CrossAxisAlignment::center, .spacing = 16});
}

// Sections top to bottom in a column `width` wide, a gap between them.
ui::WidgetPtr ControlsPage::sectionColumn(const std::vector<const ControlSection*>& sections,
                                          float width) {
  ui::Children out;
  for (const ControlSection* s : sections) {
    ui::Children lines;
    lines.add(ui::text(s->title, {.family = "Destroy", .size = 24, .color = ui::colors::white}));
    for (ui::Action a : s->actions) lines.add(row(a, width));
    out.add(ui::column(
        std::move(lines),
        {.cross = ui::CrossAxisAlignment::stretch, .size = ui::MainAxisSize::min, .spacing = 0}));
  }
  return ui::column(
      std::move(out),
      {.cross = ui::CrossAxisAlignment::stretch, .size = ui::MainAxisSize::min, .spacing = 12});
}

void ControlsPage::take(ui::InputCode code, std::uint16_t mods) {
  const ui::Action action = *waiting_;
  waiting_.reset();
  if (ui::cancelsWaiting(code)) {
    message_.clear();
  } else {
    // Only Alt, Ctrl and Shift count with a key; a pad button has none.
    const std::uint16_t held =
        ui::isPadButton(code) ? 0 : mods & (KMOD_ALT | KMOD_CTRL | KMOD_SHIFT);
    const ui::Binding input{code, held};
    message_ = remapMessage(action, input, ui::inputMap().remap(action, input));
  }
  markNeedsBuild();
}

ui::WidgetPtr ControlsPage::build(ui::BuildContext& context) {
  const ui::Size window = context.windowSize();
  const bool landscape = context.isLandscape();
  const std::vector<ControlSection> all = controlSections();

  const float width =
      std::min(landscape ? kMaxWidthLandscape : kMaxWidthPortrait, window.width - 2 * kMargin) -
      2 * kPanelPadX;
  // Wide: the places of play beside the menus and the window, so the list fits at once.
  const float half = (width - kColumnGap) / 2;
  std::vector<const ControlSection*> play, rest, every;
  for (const ControlSection& s : all) {
    const bool menus = s.title == sectionTitle(ui::ActionPlace::menus) ||
                       s.title == sectionTitle(ui::ActionPlace::everywhere);
    (menus ? rest : play).push_back(&s);
    every.push_back(&s);
  }
  ui::WidgetPtr list =
      half >= kMinColumnWidth
          ? ui::row(
                {ui::expanded(sectionColumn(play, half)), ui::expanded(sectionColumn(rest, half))},
                {.cross = ui::CrossAxisAlignment::start, .spacing = kColumnGap})
          : sectionColumn(every, width);
  const std::string note =
      waiting_ ? fmt(tr("Press the new key or button for {action}; Escape keeps the old one"),
                     {{"action", tr(ui::actionInfo(*waiting_).label)}})
      : !message_.empty() ? message_
                          : tr("Pick a control, then press its new key or button");

  const float height = std::min(kMaxHeight, window.height - 2 * kMargin) - 2 * kPanelPadY;
  ui::ButtonStyle backStyle = coverPixelButton(24);
  backStyle.width = 160;
  ui::ButtonStyle resetStyle = coverPixelButton(24);

  ui::WidgetPtr page = ui::sizedBox(
      {.width = width, .height = height},
      ui::column({ui::text(tr("Controls"),
                           {.family = "Destroy", .size = 48, .color = ui::colors::white}),
                  ui::expanded(ui::keyed(
                      "controls-list", ui::scrollView(std::move(list), {.controller = &scroll_}))),
                  ui::keyed("controls-note", ui::text(note, {.size = kTextSize,
                                                             .color = ui::colors::white,
                                                             .align = ui::TextAlign::center})),
                  ui::row(
                      {ui::keyed(
                           "controls-reset",
                           ui::pixelButton(
                               tr("Reset to defaults"),
                               [this] {
                                 waiting_.reset();
                                 ui::inputMap().resetToDefaults();
                                 message_ = tr("Every control is back to its default");
                                 markNeedsBuild();
                               },
                               resetStyle)),
                       ui::keyed("controls-back", ui::pixelButton(
                                                      tr("Back"), [this] { back(); }, backStyle))},
                      {.main = ui::MainAxisAlignment::center, .spacing = 24})},
                 {.spacing = 12}));

  ui::WidgetPtr panel = ui::center(coverDimPanel(std::move(page), fill_));
  // While waiting, every key and button is the new input's, before the focus or Back see it.
  if (waiting_) {
    return ui::keyboardListener(
        {.onKeyDown = [this](SDL_Keycode key, Uint16 mods) { take(key, mods); },
         .claims = [](SDL_Keycode) { return true; }},
        std::move(panel));
  }
  // `scrollUp` and `scrollDown` scroll the list; the arrows stay the focus's.
  ui::WidgetPtr paged =
      ui::keyboardListener({.onKeyDown =
                                [this](SDL_Keycode key, Uint16 mods) {
                                  const bool up = ui::isAction(ui::Action::scrollUp, key, mods);
                                  if (!up && !ui::isAction(ui::Action::scrollDown, key, mods))
                                    return;
                                  scroll_.jumpTo(scroll_.offset() + (up ? -kPageStep : kPageStep));
                                  markNeedsBuild();
                                }},
                           std::move(panel));
  return coverBackHandler([this] { back(); }, std::move(paged));
}

}  // namespace qm

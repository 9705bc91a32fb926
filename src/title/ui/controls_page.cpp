#include "title/ui/controls_page.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>

#include "platform/ui/buttons.h"
#include "platform/ui/gesture.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "title/ui/cover_widgets.h"

namespace qm {

namespace {

constexpr float kTextSize = 18;
constexpr float kInputWidth = 220;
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

ui::WidgetPtr section(const ControlSection& s, float width) {
  // The keys take a fixed column where there is room, and a share of a narrow one.
  const float inputWidth = std::min(kInputWidth, width * 0.45f);
  ui::Children lines;
  lines.add(ui::text(s.title, {.family = "Destroy", .size = 28, .color = ui::colors::white}));
  for (const ControlBinding& b : s.bindings) {
    lines.add(
        ui::row({ui::sizedBox({.width = inputWidth},
                              ui::text(b.input, {.size = kTextSize, .color = kInputColour})),
                 ui::expanded(ui::text(b.action, {.size = kTextSize, .color = ui::colors::white}))},
                {.cross = ui::CrossAxisAlignment::start, .spacing = 16}));
  }
  return ui::column(
      std::move(lines),
      {.cross = ui::CrossAxisAlignment::stretch, .size = ui::MainAxisSize::min, .spacing = 8});
}

// Sections top to bottom in a column `width` wide, a gap between them.
ui::WidgetPtr sectionColumn(const std::vector<const ControlSection*>& sections, float width) {
  ui::Children out;
  for (const ControlSection* s : sections) out.add(section(*s, width));
  return ui::column(
      std::move(out),
      {.cross = ui::CrossAxisAlignment::stretch, .size = ui::MainAxisSize::min, .spacing = 24});
}

}  // namespace

const std::vector<ControlSection>& controlSections() {
  static const std::vector<ControlSection> sections = {
      {"Field",
       {{"Arrows, d-pad, stick", "Walk"},
        {"Drag anywhere", "Walk the way you drag"},
        {"Click it; Tab, Return", "Open the bag"},
        {"Escape, Start", "Pause"}}},
      {"Tower",
       {{"Drag a block", "Put it on the tower"},
        {"Return, A on a block", "Take it up"},
        {"Left, Right", "Move it over the tower"},
        {"Return, A", "Place it where it stands"},
        {"Escape, B", "Put it back, or the menu"},
        {"Rotate button", "Turn all blocks a quarter"},
        {"Exit button", "End the day's building"}}},
      {"Menus",
       {{"Tab, Shift+Tab", "Next, previous button"},
        {"Arrows, d-pad", "Nearest button that way"},
        {"Return, Space, A, click", "Press"},
        {"Left, Right on a slider", "Change the value"},
        {"Escape, B", "Back, close a question"},
        {"F11, Alt+Return", "Fullscreen on or off"},
        {"F3", "Frame rate on or off"}}},
      {"Story", {{"Click, Return, Space, Right, A", "Next line"}, {"Escape, Start", "Menu"}}},
  };
  return sections;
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

ui::WidgetPtr ControlsPage::build(ui::BuildContext& context) {
  const ui::Size window = context.windowSize();
  const bool landscape = context.isLandscape();
  const std::vector<ControlSection>& all = controlSections();
  const auto find = [&all](const char* title) {
    const auto it = std::ranges::find(all, std::string(title), &ControlSection::title);
    return &*it;
  };

  const float width =
      std::min(landscape ? kMaxWidthLandscape : kMaxWidthPortrait, window.width - 2 * kMargin) -
      2 * kPanelPadX;
  // Wide: the field and the menus beside the tower and the story, so the list fits at once.
  const float half = (width - kColumnGap) / 2;
  ui::WidgetPtr list =
      half >= kMinColumnWidth
          ? ui::row({ui::expanded(sectionColumn({find("Field"), find("Menus")}, half)),
                     ui::expanded(sectionColumn({find("Tower"), find("Story")}, half))},
                    {.cross = ui::CrossAxisAlignment::start, .spacing = kColumnGap})
          : sectionColumn({find("Field"), find("Tower"), find("Menus"), find("Story")}, width);

  const float height = std::min(kMaxHeight, window.height - 2 * kMargin) - 2 * kPanelPadY;
  ui::ButtonStyle backStyle = coverPixelButton(24);
  backStyle.width = 160;

  ui::WidgetPtr page = ui::sizedBox(
      {.width = width, .height = height},
      ui::column(
          {ui::text("Controls", {.family = "Destroy", .size = 48, .color = ui::colors::white}),
           ui::expanded(ui::keyed("controls-list",
                                  ui::scrollView(std::move(list), {.controller = &scroll_}))),
           ui::pixelButton(
               "Back", [this] { back(); }, backStyle)},
          {.spacing = 16}));

  // Page Up and Page Down scroll the list for the keyboard; the arrows stay the focus's.
  ui::WidgetPtr paged = ui::keyboardListener(
      {.onKeyDown =
           [this](SDL_Keycode key, Uint16) {
             if (key != SDLK_PAGEUP && key != SDLK_PAGEDOWN) return;
             scroll_.jumpTo(scroll_.offset() + (key == SDLK_PAGEUP ? -kPageStep : kPageStep));
             markNeedsBuild();
           }},
      ui::center(coverDimPanel(std::move(page), fill_)));
  return coverBackHandler([this] { back(); }, std::move(paged));
}

}  // namespace qm

#include "title/ui/cover_name_page.h"

#include <SDL2/SDL.h>

#include "platform/core/catalogue.h"
#include "platform/ui/buttons.h"
#include "platform/ui/decoration.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gesture.h"
#include "platform/ui/input_map.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "state/global_bloc.h"
#include "title/ui/cover_widgets.h"
#include "title/ui/letter_grid.h"

namespace qm {

CoverNamePage::CoverNamePage(CoverActions actions) : actions_(std::move(actions)) {}

namespace {

// True when a game controller is plugged in (and the window's controller system has started), or
// the last control the player used was a gamepad's.
bool padPlugged() {
  if (ui::inputMap().device() != ui::InputDevice::keyboard) return true;
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return false;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) return true;
  }
  return false;
}

constexpr ui::Color kFieldFill{0x1A, 0x11, 0x0F};

}  // namespace

void CoverNamePage::initState() {
  fade_.forward();
  showGrid(padPlugged());
}

void CoverNamePage::showGrid(bool on) {
  grid_ = on;
  // On the grid the d-pad must move among its keys, not the field's cursor.
  if (on) {
    name_.unfocus();
  } else {
    name_.requestFocus();
  }
  markNeedsBuild();
}

void CoverNamePage::type(const std::string& character) {
  name_.moveEnd();
  name_.insert(character);
  upper_ = false;
  markNeedsBuild();
}

void CoverNamePage::erase() {
  name_.moveEnd();
  name_.backspace();
  if (name_.text().empty()) upper_ = true;
  markNeedsBuild();
}

void CoverNamePage::confirm() {
  // The name is taken as typed: blanks count, only an empty name is refused.
  const std::string name = name_.text();
  if (name.empty()) {
    ui::showSnackBar(context(), tr("Please input a name"));
    return;
  }
  GlobalBloc& bloc = context().read<GlobalBloc>();
  auto forward = actions_.forward;
  ui::showDialog(context(), [name, forward, &bloc](ui::BuildContext& dialog) {
    return ui::alertDialog({
        // A long name is shortened here (the record keeps it whole), so it cannot push the
        // buttons out of the window.
        .title = fmt(tr(kNameQuestion), {{"name", name}}),
        .titleFit = ui::TextFit::ellipsis,
        .content = tr("You cannot edit this in the future"),
        .actions = {{tr("OK"),
                     [name, forward, &bloc, &dialog] {
                       // Closing the dialog frees this closure: work from copies after it.
                       const std::string chosen = name;
                       const auto next = forward;
                       GlobalBloc& target = bloc;
                       dialog.closeDialog();
                       target.add(global::SetName{chosen});
                       next();  // disposes the name page
                     },
                     "name-ok"},
                    {tr("Cancel"), [&dialog] { dialog.closeDialog(); }, "name-cancel"}},
    });
  });
}

ui::WidgetPtr CoverNamePage::build(ui::BuildContext&) {
  const ui::ButtonStyle small{.fontSize = 28, .foreground = ui::colors::white};
  ui::Children items;
  items.add(ui::text(tr("input your name"), {.size = 36, .color = ui::colors::white}));
  if (grid_) {
    // The name as typed so far, in the field's frame, and the grid below it.
    items.add(ui::keyed(
        "name-shown", ui::container({.width = 300,
                                     .padding = ui::EdgeInsets::symmetric(8, 6),
                                     .decoration = {.color = kFieldFill,
                                                    .borderColor = ui::colors::white,
                                                    .borderWidth = 2,
                                                    .radius = 4}},
                                    ui::text(name_.text() + "_", {.size = 28,
                                                                  .color = ui::colors::white,
                                                                  .fit = ui::TextFit::ellipsis}))));
    items.add(letterGrid({.upper = upper_,
                          .type = [this](const std::string& c) { type(c); },
                          .shift =
                              [this] {
                                upper_ = !upper_;
                                markNeedsBuild();
                              },
                          .erase = [this] { erase(); },
                          .done = [this] { confirm(); }}));
  } else {
    items.add(ui::textField(name_, {.width = 300,
                                    .fontSize = 28,
                                    .color = ui::colors::white,
                                    .borderWidth = 1,
                                    // Opaque: the art behind must not show through the name.
                                    .fill = kFieldFill,
                                    .onSubmitted = [this](const std::string&) { confirm(); }}));
    items.add(ui::keyed("name-confirm", ui::textButton(
                                            tr("CONFIRM"), [this] { confirm(); }, small)));
  }
  // TRANSLATORS: the name page's switch between typing the name on a keyboard and picking its
  // letters one by one from a grid on the screen (for a gamepad); a button, in capitals like
  // CONFIRM and BACK beside it.
  std::string toggle = grid_ ? tr("KEYBOARD") : tr("LETTERS");
  items.add(ui::row(
      {ui::keyed("name-grid-toggle", ui::textButton(
                                         std::move(toggle), [this] { showGrid(!grid_); }, small)),
       ui::keyed("name-back", ui::textButton(tr("BACK"), actions_.back, small))},
      {.size = ui::MainAxisSize::min, .spacing = 24}));
  return coverBackHandler(
      actions_.back,
      ui::center(ui::fadeIn(
          fade_, coverDimPanel(ui::column(std::move(items), {.main = ui::MainAxisAlignment::center,
                                                             .size = ui::MainAxisSize::min,
                                                             .spacing = 16})))));
}

}  // namespace qm

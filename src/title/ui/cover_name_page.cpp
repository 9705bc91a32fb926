#include "title/ui/cover_name_page.h"

#include "platform/ui/buttons.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gesture.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "state/global_bloc.h"
#include "title/ui/cover_widgets.h"

namespace qm {

CoverNamePage::CoverNamePage(CoverActions actions) : actions_(std::move(actions)) {}

void CoverNamePage::initState() {
  fade_.forward();
  name_.requestFocus();
}

void CoverNamePage::confirm() {
  // The name is taken as typed: blanks count, only an empty name is refused.
  const std::string name = name_.text();
  if (name.empty()) {
    ui::showSnackBar(context(), "Please input a name");
    return;
  }
  GlobalBloc& bloc = context().read<GlobalBloc>();
  auto forward = actions_.forward;
  ui::showDialog(context(), [name, forward, &bloc](ui::BuildContext& dialog) {
    return ui::alertDialog({
        // A long name is shortened here (the record keeps it whole), so it cannot push the
        // buttons out of the window.
        .title = "Your name is " + name,
        .titleFit = ui::TextFit::ellipsis,
        .content = "You cannot edit this in the future",
        .actions = {{"OK",
                     [name, forward, &bloc, &dialog] {
                       // Closing the dialog frees this closure: work from copies after it.
                       const std::string chosen = name;
                       const auto next = forward;
                       GlobalBloc& target = bloc;
                       dialog.closeDialog();
                       target.add(global::SetName{chosen});
                       next();  // disposes the name page
                     }},
                    {"Cancel", [&dialog] { dialog.closeDialog(); }}},
    });
  });
}

ui::WidgetPtr CoverNamePage::build(ui::BuildContext&) {
  const ui::ButtonStyle small{.fontSize = 28, .foreground = ui::colors::white};
  return coverBackHandler(
      actions_.back,
      ui::center(ui::fadeIn(
          fade_,
          coverDimPanel(ui::column(
              {ui::text("input your name", {.size = 36, .color = ui::colors::white}),
               ui::textField(name_, {.width = 300,
                                     .fontSize = 28,
                                     .color = ui::colors::white,
                                     .borderWidth = 1,
                                     // Opaque: the art behind must not show through the name.
                                     .fill = ui::Color{0x1A, 0x11, 0x0F},
                                     .onSubmitted = [this](const std::string&) { confirm(); }}),
               ui::textButton(
                   "CONFIRM", [this] { confirm(); }, small),
               ui::textButton("BACK", actions_.back, small)},
              {.main = ui::MainAxisAlignment::center,
               .size = ui::MainAxisSize::min,
               .spacing = 16})))));
}

}  // namespace qm

#include "title/ui/cover_difficulty_page.h"

#include "platform/ui/buttons.h"
#include "platform/ui/gesture.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "state/global_bloc.h"
#include "title/ui/cover_widgets.h"

namespace qm {

const char* difficultyDescription(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::simple:
      return "choose this if you want to experience the story";
    case Difficulty::real:
      return "just like real life";
    case Difficulty::tough:
      return "life is tough. Right?";
  }
  return "";
}

CoverDifficultyPage::CoverDifficultyPage(CoverActions actions) : actions_(std::move(actions)) {}

void CoverDifficultyPage::initState() {
  fade_.forward();
}

ui::WidgetPtr CoverDifficultyPage::build(ui::BuildContext&) {
  const std::pair<const char*, Difficulty> choices[] = {
      {"Simple", Difficulty::simple}, {"Real", Difficulty::real}, {"Tough", Difficulty::tough}};
  ui::Children items;
  for (const auto& [label, difficulty] : choices) {
    const Difficulty d = difficulty;
    items.add(ui::gestureDetector({.onTap =
                                       [this, d] {
                                         selected_ = d;
                                         markNeedsBuild();
                                       },
                                   .focusable = true},
                                  coverFrame(ui::text(label, {.family = "Destroy",
                                                              .size = 28,
                                                              .color = ui::colors::white,
                                                              .align = ui::TextAlign::center}),
                                             250, selected_ == d ? 1.0f : 0.6f)));
  }
  items.add(ui::text(difficultyDescription(selected_),
                     {.size = 26, .color = ui::colors::white, .align = ui::TextAlign::center}));

  const ui::ButtonStyle small{.fontSize = 28, .foreground = ui::colors::white};
  items.add(ui::textButton(
      "CONFIRM",
      [this] {
        context().read<GlobalBloc>().add(global::SetDifficulty{selected_});
        const auto next = actions_.forward;
        next();  // disposes this page
      },
      small));
  items.add(ui::textButton("Back", actions_.back, small));

  return coverBackHandler(
      actions_.back,
      coverPanel(ui::fadeIn(
          fade_, ui::column(std::move(items), {.main = ui::MainAxisAlignment::spaceEvenly}))));
}

}  // namespace qm

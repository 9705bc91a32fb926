/*
 * Shows the difficulties side by side over the figures each one sets, and lets the player pick
 * one. build() sizes the panel and calls table(), which reads every figure from
 * field::difficultyFigures() through the rows of kRows. A tap on a heading changes only selected_
 * and rebuilds the page, which moves the highlight and the description. The choice reaches
 * GlobalBloc when CONFIRM is pressed, just before the page moves forward.
 */
#include "title/ui/cover_difficulty_page.h"

#include <cmath>
#include <cstdio>

#include "field/difficulty_figures.h"
#include "platform/core/catalogue.h"
#include "platform/ui/buttons.h"
#include "platform/ui/effects.h"
#include "platform/ui/gesture.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "state/global_bloc.h"
#include "title/save_summary.h"
#include "title/ui/cover_widgets.h"

namespace qm {

namespace {

// The columns from left to right. The headings and the figure rows both loop over this array,
// which keeps each figure under its own heading.
constexpr Difficulty kLevels[] = {Difficulty::simple, Difficulty::real, Difficulty::tough};
// The table is a little taller than the other sub-pages' panels: a heading, the three choices
// over their figures, the selection's line and the two buttons.
constexpr float kPanelHeight = 470;
// The height at a text scale of 1; build() multiplies it by the player's scale.
constexpr float kRowHeight = 24;

// The unchosen columns fade as the unchosen buttons do.
constexpr float kFaded = 0.6f;

// "5", "0.5", "2.5": seconds as the shortest decimal, at most two places.
std::string number(double value) {
  char text[32];
  // Two fixed decimals put a point in the text, and the point stops the loop below from eating
  // zeros of the whole part: 10 becomes "10.00", then "10.", then "10", and 2.5 becomes "2.50",
  // then "2.5".
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// One line of the table. `key` starts the widget key of each cell, as in "ghosts-real", and
// `label` is translated when the table is built. `value` is a plain function pointer, so the
// lambdas in kRows can't capture anything.
struct FigureRow {
  const char* key;
  const char* label;
  std::string (*value)(const field::DifficultyFigures&);
};

// The number of entries also sets how much the panel grows with the text size, so a new row at
// scale 1 needs a larger kPanelHeight too.
const FigureRow kRows[] = {
    {"zombies", N_("Zombies"),
     [](const field::DifficultyFigures& f) {
       return fmt(tr(kEverySeconds), {{"seconds", number(f.zombiePeriod)}});
     }},
    {"crowd", N_("Zombies at once"),
     [](const field::DifficultyFigures& f) {
       return fmt(tr(kUpTo), {{"count", std::to_string(f.mostZombies())}});
     }},
    {"ghosts", N_("Ghosts"),
     [](const field::DifficultyFigures& f) {
       return fmt(tr(kEverySeconds), {{"seconds", number(f.ghostPeriod)}});
     }},
    {"mosquitoes", N_("Mosquitoes"),
     [](const field::DifficultyFigures& f) {
       return fmt(tr(kEverySeconds), {{"seconds", number(f.mosquitoPeriod)}});
     }},
    {"explosions", N_("Explosions"),
     [](const field::DifficultyFigures& f) {
       return fmt(tr(kEveryRange),
                  {{"least", number(f.explosionMin)}, {"most", number(f.explosionMax)}});
     }},
    {"recovery", N_("Health back overnight"),
     [](const field::DifficultyFigures& f) {
       // Rounded, not cut off: in doubles 0.29 * 100 comes out just under 29, and a bare cast
       // would show 28.
       return std::to_string(static_cast<int>(std::lround(f.recovery * 100))) + " %";
     }},
};

// Names for widget keys, which stay the same in every language, unlike the translated
// difficultyLabel().
std::string levelKey(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::simple:
      return "simple";
    case Difficulty::real:
      return "real";
    case Difficulty::tough:
      return "tough";
  }
  return "";
}

}  // namespace

std::string difficultyDescription(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::simple:
      return tr("choose this if you want to experience the story");
    case Difficulty::real:
      return tr("just like real life");
    case Difficulty::tough:
      return tr("life is tough. Right?");
  }
  return "";
}

CoverDifficultyPage::CoverDifficultyPage(CoverActions actions) : actions_(std::move(actions)) {}

// Started here and not in build(), which runs again after each tap and would set the fade off
// anew.
void CoverDifficultyPage::initState() {
  fade_.forward();
}

// Each figure cell is columnWidth - 8 wide with a gap of 8 before it, so a figure row takes
// labelWidth + 3 * columnWidth: 790 in landscape, 626 in portrait. Changing the spacing of the
// rows means changing that 8 as well.
ui::WidgetPtr CoverDifficultyPage::table(float labelWidth, float columnWidth, float figureSize,
                                         float rowHeight) {
  // A figure too wide for its column at a large text size shrinks to fit it.
  const ui::TextStyle figure{
      .size = figureSize, .color = ui::colors::white, .fit = ui::TextFit::scaleDown};
  ui::Children rows;

  // The choices head their columns.
  ui::Children heads;
  // An empty box as wide as the labels, so that the first heading stands over the first column of
  // figures.
  heads.add(ui::sizedBox({.width = labelWidth}));
  for (Difficulty level : kLevels) {
    heads.add(
        ui::keyed("difficulty-" + levelKey(level),
                  ui::gestureDetector(
                      {.onTap =
                           [this, level] {
                             selected_ = level;
                             markNeedsBuild();
                           },
                       .focusable = true},
                      coverFrame(ui::text(difficultyLabel(level), {.family = "Destroy",
                                                                   .size = 28,
                                                                   .color = ui::colors::white,
                                                                   .align = ui::TextAlign::center}),
                                 columnWidth - 8, selected_ == level ? 1.0f : kFaded))));
  }
  rows.add(ui::row(std::move(heads), {.size = ui::MainAxisSize::min, .spacing = 8}));
  rows.add(ui::sizedBox({.height = 6}));

  for (const FigureRow& r : kRows) {
    ui::Children cells;
    cells.add(ui::sizedBox({.width = labelWidth, .height = rowHeight},
                           ui::text(tr(r.label), {.size = figureSize,
                                                  .color = ui::colors::white.withAlpha(0.8f),
                                                  .fit = ui::TextFit::scaleDown})));
    for (Difficulty level : kLevels) {
      cells.add(ui::keyed(
          std::string(r.key) + "-" + levelKey(level),
          ui::sizedBox({.width = columnWidth - 8, .height = rowHeight},
                       ui::opacity(selected_ == level ? 1.0f : kFaded,
                                   ui::center(ui::text(r.value(field::difficultyFigures(level)),
                                                       figure))))));
    }
    rows.add(ui::row(std::move(cells), {.size = ui::MainAxisSize::min, .spacing = 8}));
  }
  return ui::column(std::move(rows), {.size = ui::MainAxisSize::min});
}

ui::WidgetPtr CoverDifficultyPage::build(ui::BuildContext& window) {
  // Portrait windows are 720 wide: the columns narrow so the table and the panel fit.
  const bool landscape = window.isLandscape();
  const float labelWidth = landscape ? 220 : 170;
  const float columnWidth = landscape ? 190 : 152;
  const float figureSize = landscape ? 18 : 16;
  // The rows and the panel grow with the player's text size.
  const float textScale = window.theme().textScale;
  const float rowHeight = kRowHeight * textScale;
  // Only the growth of the rows is added, as kPanelHeight already holds them at scale 1. At 1.5 a
  // row is 36 high, 12 more than before, and six rows make the panel 470 + 72 = 542.
  const float panelHeight = kPanelHeight + (rowHeight - kRowHeight) * std::size(kRows);

  ui::Children items;
  items.add(ui::text(tr("Choose a difficulty"), {.size = 32, .color = ui::colors::white}));
  items.add(table(labelWidth, columnWidth, figureSize, rowHeight));
  items.add(ui::text(difficultyDescription(selected_),
                     {.size = 24, .color = ui::colors::white, .align = ui::TextAlign::center}));

  const ui::ButtonStyle small{.fontSize = 28, .foreground = ui::colors::white};
  items.add(ui::keyed("difficulty-confirm", ui::textButton(
                                                tr("CONFIRM"),
                                                [this] {
                                                  // Must come before the call that moves on, because
                                                  // context() and selected_ belong to the page and are
                                                  // gone once it is disposed.
                                                  context().read<GlobalBloc>().add(
                                                      global::SetDifficulty{selected_});
                                                  // A copy, because disposing the page destroys
                                                  // actions_, and the callback must outlive its own
                                                  // call.
                                                  const auto next = actions_.forward;
                                                  next();  // disposes this page
                                                },
                                                small)));
  // Leaves without sending SetDifficulty, so a column tapped but not confirmed changes nothing
  // outside the page. The back handler below runs the same callback.
  items.add(ui::keyed("difficulty-back", ui::textButton(tr("Back"), actions_.back, small)));

  return coverBackHandler(
      actions_.back,
      ui::center(coverDimPanel(ui::sizedBox(
          {.height = panelHeight},
          ui::fadeIn(fade_, ui::column(std::move(items),
                                       {.main = ui::MainAxisAlignment::spaceEvenly}))))));
}

}  // namespace qm

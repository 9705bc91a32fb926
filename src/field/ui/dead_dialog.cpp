/*
 * Two timers started at mounting drive the screen: one sets the red fade going, the other lets
 * build add the text and the buttons. What is written and offered comes from the play-through in
 * GlobalBloc, and the buttons answer by sending events there. Without a play-through only the
 * heading and "Title" appear.
 */
#include "field/ui/dead_dialog.h"

#include "platform/core/catalogue.h"
#include "platform/ui/buttons.h"
#include "platform/ui/decoration.h"
#include "platform/ui/gesture.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "state/global_bloc.h"

namespace qm {

namespace {

constexpr float kGap = 24;
constexpr float kTextWidth = 460;
const ui::Color kRed{0xB7, 0x1C, 0x1C};

}  // namespace

// Both delays count from mounting. The fade ends at 100 + 1500 = 1600 ms, so the text at 1800 ms
// comes up over a red that has stopped changing.
void DeadDialog::initState() {
  startTimer(kFadeFrom, [this] { fade_.forward(); });
  startTimer(kTextAt, [this] {
    // build looks at this flag, so it is set before the rebuild is asked for.
    textShown_ = true;
    markNeedsBuild();
  });
}

std::string DeadDialog::lossText(const GameContent& content) {
  // The map counts blocks per index; the sentence needs their total, so 2 of one kind and 3 of
  // another read as 5 blocks.
  std::int64_t blocks = 0;
  for (const auto& [index, count] : content.blocks) blocks += count;
  // The unsigned copy only chooses between the singular and plural wording; the number printed is
  // taken from `blocks`.
  const auto n = static_cast<std::uint64_t>(blocks);
  // TRANSLATORS: {name} is the player's name, {day} a day number, {savings} an amount such as
  // "$4.30" and {n} the building blocks kept at home.
  const std::string loss =
      content.name
          ? trn("Today's walk is lost, with all the bag held. {name}'s game is kept as of the "
                "morning of day {day}, with savings of {savings} and {n} block at home: loading "
                "it starts there.",
                "Today's walk is lost, with all the bag held. {name}'s game is kept as of the "
                "morning of day {day}, with savings of {savings} and {n} blocks at home: loading "
                "it starts there.",
                n)
          : trn("Today's walk is lost, with all the bag held. The game is kept as of the morning "
                "of day {day}, with savings of {savings} and {n} block at home: loading it "
                "starts there.",
                "Today's walk is lost, with all the bag held. The game is kept as of the morning "
                "of day {day}, with savings of {savings} and {n} blocks at home: loading it "
                "starts there.",
                n);
  // The empty name never shows: without a name the sentence chosen above has no {name} to fill.
  return fmt(loss, {{"name", content.name.value_or("")},
                    {"day", std::to_string(content.day)},
                    {"savings", content.money.text()},
                    {"n", std::to_string(blocks)}});
}

// Blends linearly between the two opacities: a fade value of 0.5 gives 0.1 + 0.8 * 0.5 = 0.5.
float DeadDialog::redOpacity() const {
  return kFirstOpacity + (kLastOpacity - kFirstOpacity) * fade_.value();
}

ui::WidgetPtr DeadDialog::build(ui::BuildContext& context) {
  ui::Children layers;
  // The red layer is added first so that the text and buttons, added later, lie above it.
  layers.add(ui::positionedFill(ui::coloredBox(kRed.withAlpha(redOpacity()))));
  if (textShown_) {
    // The buttons capture this pointer and not the screen, which may be dropped once their event
    // changes the stage.
    GlobalBloc* global = &context.read<GlobalBloc>();
    const std::optional<GameContent>& content = global->state().gameContent;
    ui::Children lines;
    lines.add(ui::text(tr("You are dead"), {.size = 36}));
    if (content) {
      lines.add(ui::sizedBox({.height = kGap}));
      lines.add(ui::keyed("dead-loss", ui::text(lossText(*content), {.size = 18,
                                                                     .align = ui::TextAlign::center,
                                                                     .maxWidth = kTextWidth})));
    }
    lines.add(ui::sizedBox({.height = kGap}));
    ui::Children answers;
    if (content) {
      // The slot keeps the morning of the day: the record as the day began, at the day's card.
      GameContent morning = *content;
      // Only the copy changes stage; the play-through held in GlobalBloc's state stays as it is
      // until LoadGame is handled.
      morning.stage = GameStage::day;
      // The handler holds `morning` by value because it runs long after this build has returned
      // and its locals are gone.
      answers.add(ui::keyed(
          "dead-try-again",
          ui::elevatedButton(tr("Try the day again"),
                             [global, morning] { global->add(global::LoadGame{morning}); },
                             {.fontSize = 20})));
    }
    answers.add(ui::keyed("dead-title", ui::elevatedButton(
                                            // TRANSLATORS: a button: back to the title screen.
                                            tr("Title"), [global] { global->add(global::Quit{}); },
                                            {.fontSize = 20})));
    lines.add(
        ui::wrap(std::move(answers),
                 {.spacing = kGap, .runSpacing = 12, .alignment = ui::WrapAlignment::center}));
    layers.add(ui::center(ui::padding(
        ui::EdgeInsets::all(kGap), ui::column(std::move(lines), {.size = ui::MainAxisSize::min}))));
  }
  // Nothing under the red layer takes taps any more.
  return ui::gestureDetector({.onTap = [] {}, .modal = true},
                             ui::stack(std::move(layers), {.fit = ui::StackFit::expand}));
}

}  // namespace qm

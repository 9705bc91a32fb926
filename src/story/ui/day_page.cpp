/*
 * Shows a timed card that moves on by itself. initState starts two timers: one reveals the title
 * and asks for a rebuild, the other tells the GlobalBloc to change to the field stage. build takes
 * the day from the bloc's state each time it runs, while the length of the stay is chosen once, at
 * the start.
 */
#include "story/ui/day_page.h"

#include <cassert>
#include <string>

#include "platform/core/catalogue.h"
#include "platform/ui/build_context.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "state/global_bloc.h"

namespace qm {

namespace {

using namespace std::chrono_literals;

constexpr Duration kDayTextDelay = 1s;
constexpr float kRuleWidth = 560;

}  // namespace

void DayPage::initState() {
  GlobalBloc& bloc = context().read<GlobalBloc>();
  watch(bloc);
  startTimer(kDayTextDelay, [this] {
    dayShown_ = true;
    markNeedsBuild();
  });
  const auto& content = bloc.state().gameContent;
  // Without a play-through this is false, and the shorter delay of 2.5 s applies.
  const bool firstDay = content && content->day == 1;
  startTimer(firstDay ? kFirstFieldDelay : kFieldDelay,
             [&bloc] { bloc.add(global::ChangeStage{GameStage::field}); });
}

ui::WidgetPtr DayPage::build(ui::BuildContext& context) {
  ui::ImageOptions darkened;
  darkened.fit = ui::ImageFit::cover;
  darkened.tint = ui::colors::black.withAlpha(0.54f);
  ui::WidgetPtr sky = ui::positionedFill(ui::image("assets/images/grey_sky.jpg", darkened));
  // Until the first timer fires, build returns here without reading the play-through.
  if (!dayShown_) return ui::stack({std::move(sky)}, {.fit = ui::StackFit::expand});

  const auto& content = context.read<GlobalBloc>().state().gameContent;
  assert(content && "DayPage is only shown during a play-through");
  ui::TextStyle card;
  card.family = "Destroy";
  card.size = 52;
  card.color = ui::colors::white;
  card.align = ui::TextAlign::center;
  ui::Children layers;
  layers.add(std::move(sky));
  // The number is filled in after translation, so each language can place {day} where it needs it.
  layers.add(ui::center(ui::text(fmt(tr(kTitle), {{"day", std::to_string(content->day)}}), card)));
  if (content->day == 1) {
    // Under the title, which stays in the middle.
    const float half = context.windowSize().height / 2;
    // In a window 720 high the rule starts at 360 + 48 = 408. Zero on the left and right gives it
    // the full width to be centred in.
    layers.add(ui::positioned(
        {.left = 0, .top = half + 48, .right = 0},
        ui::center(ui::padding(
            ui::EdgeInsets::symmetric(24, 0),
            ui::keyed("day-rule", ui::text(tr(kFamilyRule), {.size = 20,
                                                             .color = ui::colors::white,
                                                             .align = ui::TextAlign::center,
                                                             .maxWidth = kRuleWidth}))))));
  }
  return ui::stack(std::move(layers), {.fit = ui::StackFit::expand});
}

}  // namespace qm

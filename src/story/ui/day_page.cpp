#include "story/ui/day_page.h"

#include <cassert>
#include <string>

#include "platform/ui/build_context.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "state/global_bloc.h"

namespace qm {

namespace {

using namespace std::chrono_literals;

constexpr Duration kDayTextDelay = 1s;
constexpr Duration kFieldDelay = 2500ms;

}  // namespace

void DayPage::initState() {
  GlobalBloc& bloc = context().read<GlobalBloc>();
  watch(bloc);
  startTimer(kDayTextDelay, [this] {
    dayShown_ = true;
    markNeedsBuild();
  });
  startTimer(kFieldDelay, [&bloc] { bloc.add(global::ChangeStage{GameStage::field}); });
}

ui::WidgetPtr DayPage::build(ui::BuildContext& context) {
  ui::ImageOptions darkened;
  darkened.fit = ui::ImageFit::cover;
  darkened.tint = ui::colors::black.withAlpha(0.54f);
  ui::WidgetPtr sky = ui::positionedFill(ui::image("assets/images/grey_sky.jpg", darkened));
  if (!dayShown_) return ui::stack({std::move(sky)}, {.fit = ui::StackFit::expand});

  const auto& content = context.read<GlobalBloc>().state().gameContent;
  assert(content && "DayPage is only shown during a play-through");
  ui::TextStyle card;
  card.family = "Destroy";
  card.size = 52;
  card.color = ui::colors::white;
  card.align = ui::TextAlign::center;
  return ui::stack(
      {std::move(sky), ui::center(ui::text("Day " + std::to_string(content->day), card))},
      {.fit = ui::StackFit::expand});
}

}  // namespace qm

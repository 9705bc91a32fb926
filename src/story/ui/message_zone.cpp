#include "story/ui/message_zone.h"

#include "platform/core/catalogue.h"
#include "platform/ui/build_context.h"
#include "platform/ui/decoration.h"
#include "platform/ui/effects.h"
#include "platform/ui/gesture.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "state/global_bloc.h"
#include "story/ui/dialogue_layout.h"

namespace qm {

namespace {

using namespace std::chrono_literals;

constexpr Duration kTextDelay = 1s;     // from the start of a message to its text fading in
constexpr Duration kAdvanceDelay = 3s;  // from the start of a message to the first tap taken
constexpr float kTextBoxMaxWidth = 500;
constexpr float kMessageTextSize = 24;
constexpr float kCaptionPadX = 20;
constexpr float kCaptionPadY = 14;
constexpr float kCaptionBacking = 0.6f;  // the alpha of the caption's dark backing

}  // namespace

const std::array<MessageZone::Message, MessageZone::kMessageCount>& MessageZone::messages() {
  static const std::array<Message, kMessageCount> all{{
      {"shipping", N_("Garbage is often shipped to developing countries for disposal every day")},
      {"pollution", N_("Contributing to environmental and health problems for local communities")},
      {"suffer", N_("The people living in these communities are struggling to survive.")},
      {"lesswaste", N_("Stop waste trade!\nReduce your waste!")},
      {std::nullopt, N_("The end")},
  }};
  return all;
}

void MessageZone::initState() {
  startMessage();
}

void MessageZone::startMessage() {
  _backgroundSizeController.reset();
  _backgroundSizeController.forward();
  _backgroundOpacityController.reset();
  _backgroundOpacityController.forward();
  _textOpacityController.reset();
  // A tap is only taken 3 s after the start, so the timers of the message before have always
  // fired by the time the next one starts.
  startTimer(kTextDelay, [this] { _textOpacityController.forward(); });
  startTimer(kAdvanceDelay, [this] { mayAdvance_ = true; });
  markNeedsBuild();
}

void MessageZone::onTap() {
  if (!mayAdvance_) return;
  if (messageNumber_ == kMessageCount - 1) {
    context().read<GlobalBloc>().add(global::ChangeStage{GameStage::wallet});
    return;
  }
  mayAdvance_ = false;
  ++messageNumber_;
  startMessage();
}

ui::WidgetPtr MessageZone::build(ui::BuildContext& context) {
  const Message& message = messages()[messageNumber_];
  const ui::Size window = context.windowSize();

  ui::Children layers;
  if (message.picture) {
    // Cover the screen: a screen narrower than the picture sees it at full height, cropped at the
    // sides; a wider one sees it at full width, cropped at the top and bottom.
    const bool fitHeight = kPictureAspectRatio > double(window.width) / window.height;
    const float width = fitHeight ? float(window.height * kPictureAspectRatio) : window.width;
    const float height = fitHeight ? window.height : float(window.width / kPictureAspectRatio);
    ui::ImageOptions darkened;
    darkened.width = width;
    darkened.height = height;
    darkened.fit = ui::ImageFit::fill;
    darkened.tint = ui::colors::black.withAlpha(0.38f);
    ui::WidgetPtr picture = ui::keyed(
        "message-picture", ui::image("assets/images/" + *message.picture + ".jpg", darkened));
    ui::Positioned centred;
    centred.left = (window.width - width) / 2;
    centred.top = (window.height - height) / 2;
    centred.width = width;
    centred.height = height;
    layers.add(ui::positionedFill(ui::clipRect(ui::opacity(
        pictureOpacity(),
        ui::scale(pictureGrowth(), ui::stack({ui::positioned(centred, std::move(picture))}))))));
  }
  ui::TextStyle style;
  style.size = kMessageTextSize;
  style.color = ui::colors::white;
  style.align = ui::TextAlign::center;
  // The caption sits on a dark backing of its own, fading in with it, so that it reads over the
  // busiest part of the picture behind.
  ui::ContainerOptions backing;
  backing.padding = ui::EdgeInsets::symmetric(kCaptionPadX, kCaptionPadY);
  backing.decoration.color = ui::colors::black.withAlpha(kCaptionBacking);
  backing.decoration.radius = 6;
  layers.add(ui::center(ui::constrainedBox(
      {.maxWidth = kTextBoxMaxWidth},
      ui::opacity(textOpacity(),
                  ui::keyed("message-caption",
                            ui::container(backing, ui::text(tr(message.text), style)))))));

  ui::GestureOptions tap;
  tap.onTap = [this] { onTap(); };
  tap.tapAction = ui::Action::nextLine;
  return ui::gestureDetector(tap, ui::stack(std::move(layers), {.fit = ui::StackFit::expand}));
}

}  // namespace qm

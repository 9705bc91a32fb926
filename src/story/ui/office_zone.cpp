#include "story/ui/office_zone.h"

#include <cassert>

#include "platform/core/catalogue.h"
#include "platform/ui/build_context.h"
#include "platform/ui/image.h"
#include "state/global_bloc.h"

namespace qm {

OfficeZone::OfficeZone(std::function<void()> onFinished) : onFinished_(std::move(onFinished)) {
  assert(onFinished_ && "OfficeZone needs a callback for its last line");
}

std::array<DialogueLine, OfficeZone::kLineCount> OfficeZone::lines(const std::string& playerName) {
  return {{
      {"officeboy", fmt(tr(kGreeting), {{"name", playerName}})},
      {"richman",
       // TRANSLATORS: The rich man speaks.
       tr("Hi, how are you doing?")},
      {"officeboy",
       // TRANSLATORS: The rich man's office boy speaks.
       tr("I would like to report that our previous place to ship the garbage is saturated.")},
      {"richman",
       // TRANSLATORS: The rich man speaks.
       tr("It is OK. Let's find another place to ship our garbage.")},
      {"richman",
       // TRANSLATORS: The rich man speaks.
       tr("Just give them $10 and ask them to build a tower. The people there will handle all the "
          "garbage we ship.")},
  }};
}

void OfficeZone::advance() {
  if (line_ < kLineCount - 1) {
    ++line_;
    markNeedsBuild();
    return;
  }
  onFinished_();
}

ui::WidgetPtr OfficeZone::build(ui::BuildContext& context) {
  // A play-through without a name greets "null", as the game always has.
  const auto& content = context.read<GlobalBloc>().state().gameContent;
  const std::string name = content && content->name ? *content->name : "null";
  const DialogueLine line = lines(name)[line_];
  const ui::Size pixels = ui::imagePixelSize(speakerPicture(line.speaker));
  return dialogueLayout(
      {.background = "assets/images/office.jpg",
       .line = line,
       .side = line.speaker == "officeboy" ? SpeakerSide::right : SpeakerSide::left,
       .pictureSize = {pixels.width / kPictureScale, pixels.height / kPictureScale},
       .onTap = [this] { advance(); }});
}

}  // namespace qm

#include "story/ui/introduction_page.h"

#include "platform/ui/build_context.h"
#include "platform/ui/image.h"
#include "state/global_bloc.h"
#include "title/ui/game_menu.h"

namespace qm {

namespace {

// The speaker's picture stands this share of the screen height tall.
constexpr float kSpeakerHeightShare = 0.35f;

}  // namespace

const std::array<DialogueLine, IntroductionPage::kLineCount>& IntroductionPage::lines() {
  static const std::array<DialogueLine, kLineCount> all{{
      {"job", "I am back"},
      {"wife", "How much did you earn today?"},
      {"job", "..."},
      {"wife", "We can't keep living like this. We have no food. Our children are suffering."},
      {"job", "I know. I have tried so hard, but there are no jobs now."},
      {"wife", "That's not good enough! You should find some money."},
      {"job", "I said I know. Can you just leave me in peace?"},
      {"wife", "..."},
      {"richman", "Hello, man"},
      {"job", "Sir, are you speaking to me?"},
      {"richman", "Yes. You look like a hard worker. Are you looking for a job?"},
      {"job", "Yes! I can do anything for you."},
      {"richman", "Great. I have a project. I need some hard-working people to help me."},
      {"richman", "I want to build a tower here. If you can finish the tower, I will pay you $10."},
      {"job", "Sure. Where can I find the material to build the tower?"},
      {"richman",
       "No worries. I will put building blocks on the garbage mountain every day. You can "
       "collect them every day."},
      {"job", "OK. I will do this job well."},
      {"job", "( Maybe I can find some good stuff to sell on the way )"},
      {"richman", "Great. I am looking forward to seeing the tower soon."},
  }};
  return all;
}

void IntroductionPage::advance() {
  if (line_ < kLineCount - 1) {
    ++line_;
    markNeedsBuild();
    return;
  }
  finish();
}

void IntroductionPage::finish() {
  context().read<GlobalBloc>().add(global::ChangeStage{GameStage::day});
}

ui::WidgetPtr IntroductionPage::build(ui::BuildContext& context) {
  const DialogueLine& line = lines()[line_];
  // The worker stands on the left; whoever talks to him, on the right.
  const SpeakerSide side = line.speaker == "job" ? SpeakerSide::left : SpeakerSide::right;
  const float height = context.windowSize().height * kSpeakerHeightShare;
  const ui::Size pixels = ui::imagePixelSize(speakerPicture(line.speaker));
  const float width = pixels.height > 0 ? height * pixels.width / pixels.height : 0;
  // Escape or Start open the game menu; the story turns on Return, Space and Right, and Skip or
  // confirm held ends it.
  return gameMenuKeys(context,
                      skip_.wrap(context, dialogueLayout({.background = "assets/images/home.png",
                                                          .line = line,
                                                          .side = side,
                                                          .pictureSize = {width, height},
                                                          .onTap = [this] { advance(); }})));
}

}  // namespace qm

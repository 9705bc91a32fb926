#include "story/ui/introduction_page.h"

#include "platform/core/catalogue.h"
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
      {"job",
       // TRANSLATORS: The worker speaks.
       N_("I am back")},
      {"wife",
       // TRANSLATORS: The worker's wife speaks.
       N_("How much did you earn today?")},
      {"job", "..."},
      {"wife",
       // TRANSLATORS: The worker's wife speaks.
       N_("We can't keep living like this. We have no food. Our children are suffering.")},
      {"job",
       // TRANSLATORS: The worker speaks.
       N_("I know. I have tried so hard, but there are no jobs now.")},
      {"wife",
       // TRANSLATORS: The worker's wife speaks.
       N_("That's not good enough! You should find some money.")},
      {"job",
       // TRANSLATORS: The worker speaks.
       N_("I said I know. Can you just leave me in peace?")},
      {"wife", "..."},
      {"richman",
       // TRANSLATORS: The rich man speaks.
       N_("Hello, man")},
      {"job",
       // TRANSLATORS: The worker speaks.
       N_("Sir, are you speaking to me?")},
      {"richman",
       // TRANSLATORS: The rich man speaks.
       N_("Yes. You look like a hard worker. Are you looking for a job?")},
      {"job",
       // TRANSLATORS: The worker speaks.
       N_("Yes! I can do anything for you.")},
      {"richman",
       // TRANSLATORS: The rich man speaks.
       N_("Great. I have a project. I need some hard-working people to help me.")},
      {"richman",
       // TRANSLATORS: The rich man speaks.
       N_("I want to build a tower here. If you can finish the tower, I will pay you $10.")},
      {"job",
       // TRANSLATORS: The worker speaks.
       N_("Sure. Where can I find the material to build the tower?")},
      {"richman",
       // TRANSLATORS: The rich man speaks.
       N_("No worries. I will put building blocks on the garbage mountain every day. You can "
          "collect them every day.")},
      {"job",
       // TRANSLATORS: The worker speaks.
       N_("OK. I will do this job well.")},
      {"job",
       // TRANSLATORS: The worker speaks.
       N_("( Maybe I can find some good stuff to sell on the way )")},
      {"richman",
       // TRANSLATORS: The rich man speaks.
       N_("Great. I am looking forward to seeing the tower soon.")},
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
  DialogueLine line = lines()[line_];
  line.text = tr(line.text);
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

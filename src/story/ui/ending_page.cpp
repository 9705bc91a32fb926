#include "story/ui/ending_page.h"

#include "platform/ui/build_context.h"
#include "state/global_bloc.h"
#include "story/ui/message_zone.h"
#include "story/ui/office_zone.h"
#include "title/ui/game_menu.h"

namespace qm {

EndingPage::EndingPage() : office_(std::make_unique<OfficeZone>([this] { onOfficeFinished(); })) {}

// The zones go first (they are declared after the player), then the player, whose destructor
// stops the music and gives the stream back.
EndingPage::~EndingPage() = default;

void EndingPage::initState() {
  player_ = std::make_unique<MusicPlayer>(context().read<AudioService>());
}

void EndingPage::onOfficeFinished() {
  // The office calls again on every tap after its last line; the music starts only once.
  if (musicRequested_) return;
  musicRequested_ = true;
  player_->playOnce("audio/allegro.mp3", 1.0, [this] { startMessages(); });
}

void EndingPage::startMessages() {
  // Runs from the run loop, never inside the office's own tap, so the office can go now.
  office_.reset();
  messages_ = std::make_unique<MessageZone>();
  messagesStarted_ = true;
  markNeedsBuild();
}

void EndingPage::turn() {
  if (messagesStarted_) {
    messages_->onTap();
  } else {
    office_->advance();
  }
}

void EndingPage::finish() {
  context().read<GlobalBloc>().add(global::ChangeStage{GameStage::wallet});
}

ui::WidgetPtr EndingPage::build(ui::BuildContext& context) {
  // Escape or Start open the game menu; the story turns on Return, Space and Right, and Skip or
  // confirm held ends it.
  return gameMenuKeys(context, skip_.wrap(context, messagesStarted_ ? ui::screenSlot(*messages_)
                                                                    : ui::screenSlot(*office_)));
}

}  // namespace qm

#include "menus/ending_page.h"

#include "menus/message_zone.h"
#include "menus/office_zone.h"
#include "platform/ui/build_context.h"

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

ui::WidgetPtr EndingPage::build(ui::BuildContext&) {
  return messagesStarted_ ? ui::screenSlot(*messages_) : ui::screenSlot(*office_);
}

}  // namespace qm

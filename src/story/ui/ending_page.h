#pragma once

#include <memory>

#include "platform/services/audio.h"
#include "platform/ui/screen.h"

namespace qm {

class MessageZone;
class OfficeZone;

// The ending: the dialogue in the rich man's office, then, with "allegro" playing once, the
// closing messages and "The end". The music belongs to this page and stops when it goes away.
// Needs the game's AudioService provided above it.
class EndingPage final : public ui::Screen {
 public:
  EndingPage();
  ~EndingPage() override;

  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

  // True once the closing messages have taken over from the office.
  bool messagesStarted() const { return messagesStarted_; }
  // The page's own music player (null before the page is shown).
  const MusicPlayer* musicPlayer() const { return player_.get(); }

 private:
  void onOfficeFinished();
  void startMessages();

  std::unique_ptr<MusicPlayer> player_;
  bool musicRequested_ = false;
  bool messagesStarted_ = false;
  std::unique_ptr<OfficeZone> office_;
  std::unique_ptr<MessageZone> messages_;
};

}  // namespace qm

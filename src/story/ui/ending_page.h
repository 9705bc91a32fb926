#pragma once

#include <memory>

#include "platform/services/audio.h"
#include "platform/ui/screen.h"
#include "story/ui/story_skip.h"

namespace qm {

class MessageZone;
class OfficeZone;

// The ending: the dialogue in the rich man's office, then, with "allegro" playing once, the
// closing messages and "The end". The music belongs to this page and stops when it goes away.
// Skip (or confirm held for a second) goes straight to the reward claim, as "The end" does.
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
  // A tap's turn of the office dialogue or the message shown.
  void turn();
  // The ending's end: on to the reward claim.
  void finish();

  std::unique_ptr<MusicPlayer> player_;
  bool musicRequested_ = false;
  bool messagesStarted_ = false;
  std::unique_ptr<OfficeZone> office_;
  std::unique_ptr<MessageZone> messages_;
  StorySkip skip_{[this] { turn(); }, [this] { finish(); }};
};

}  // namespace qm

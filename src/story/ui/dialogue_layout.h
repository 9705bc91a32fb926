#pragma once

#include <SDL2/SDL_keycode.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/geometry.h"
#include "platform/ui/widget.h"

namespace qm {

// One line of a dialogue: who speaks and what. The speaker's name also names the speaker's
// picture, "assets/images/" + speaker + ".png".
struct DialogueLine {
  std::string speaker;
  std::string text;
};

// The picture of a speaker: the asset it comes from.
std::string speakerPicture(const std::string& speaker);

// Which side of the screen the speaker stands on.
enum class SpeakerSide { left, right };

// What one frame of a dialogue shows.
struct DialogueFrame {
  std::string background;  // an asset covering the whole screen
  DialogueLine line;
  SpeakerSide side = SpeakerSide::left;
  ui::Size pictureSize;         // the speaker's picture on screen, in logical pixels
  std::function<void()> onTap;  // a tap anywhere on the screen
};

// The layout the opening dialogue and the office dialogue share: the background covers the
// screen; at the bottom, from top to bottom, the line in a framed box (16 px in from each side),
// a gap of 36 px and the speaker's picture. The whole screen is one tap target.
//
// For tests, the box carries the key "dialogue-box" and the picture "dialogue-speaker".
ui::WidgetPtr dialogueLayout(const DialogueFrame& frame);

}  // namespace qm

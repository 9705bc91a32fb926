#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/core/catalogue.h"
#include "platform/ui/screen.h"
#include "story/ui/dialogue_layout.h"

namespace qm {

// The first half of the ending: the rich man's office boy greets the player by name and the rich
// man reveals where the garbage goes. Each tap shows the next line; a tap on the last line calls
// `onFinished`, and so does every further tap.
class OfficeZone final : public ui::Screen {
 public:
  static constexpr int kLineCount = 5;
  // TRANSLATORS: The rich man's office boy greets him; {name} is the player's name.
  static constexpr const char* kGreeting = N_("Hello {name}");
  // The speaker's pictures are drawn at this image scale: on screen, pixel size / 0.3.
  static constexpr float kPictureScale = 0.3f;

  explicit OfficeZone(std::function<void()> onFinished);
  ui::WidgetPtr build(ui::BuildContext& context) override;

  // The lines, with the player's name in the greeting ("null" when the play-through has none).
  static std::array<DialogueLine, kLineCount> lines(const std::string& playerName);
  // The line shown now, 0 to kLineCount - 1.
  int line() const { return line_; }
  // What a tap does: the next line, or on the last one, `onFinished`.
  void advance();

 private:
  std::function<void()> onFinished_;
  int line_ = 0;
};

}  // namespace qm

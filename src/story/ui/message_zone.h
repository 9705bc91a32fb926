#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/ui/animation.h"
#include "platform/ui/screen.h"

namespace qm {

// The second half of the ending: four closing messages over slowly zooming pictures, then
// "The end". Each message fades in and takes a tap only after 3 s; a tap on "The end" leads on to
// the reward claim.
//
// For tests, the picture carries the key "message-picture".
class MessageZone final : public ui::Screen {
 public:
  static constexpr int kMessageCount = 5;
  // Width over height of the message pictures (640 × 427).
  static constexpr double kPictureAspectRatio = 1.4988290398126465;
  // The picture grows from 1 to 1 + this while the message is shown.
  static constexpr float kZoomGrowth = 0.2f;

  struct Message {
    std::optional<std::string> picture;  // the name of a picture under assets/images/, as .jpg
    std::string text;
  };
  static const std::array<Message, kMessageCount>& messages();

  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

  // Which message is shown, 0 to 4.
  int messageNumber() const { return messageNumber_; }
  // Whether a tap is taken now.
  bool mayAdvance() const { return mayAdvance_; }
  // What the current message is drawn with: the picture's opacity (0 to 1 over the first second),
  // its growth (1 to 1.2 over four seconds) and the text's opacity (0 to 1 over the second
  // second).
  float pictureOpacity() const { return _backgroundOpacityController.value(); }
  float pictureGrowth() const { return 1 + kZoomGrowth * _backgroundSizeController.value(); }
  float textOpacity() const { return _textOpacityController.value(); }

 private:
  // Shows the current message from the start: zoom and picture fade from 0, the text 1 s later,
  // a tap 3 s later.
  void startMessage();

 public:
  // What a tap does: ignored until the message allows it, then the next message or the reward.
  void onTap();

 private:
  int messageNumber_ = 0;
  bool mayAdvance_ = false;
  ui::AnimationController _backgroundOpacityController{*this, std::chrono::seconds(1)};
  ui::AnimationController _backgroundSizeController{*this, std::chrono::seconds(4)};
  ui::AnimationController _textOpacityController{*this, std::chrono::seconds(1)};
};

}  // namespace qm

/*
 * Builds the widgets for one dialogue frame from that frame alone, keeping no state between calls.
 * dialogueLayout puts the boxed line and the speaker's picture in a column, lays it over the
 * background and wraps the whole in a gesture detector. What a tap does is up to the frame's
 * onTap.
 */
#include "story/ui/dialogue_layout.h"

#include "platform/ui/decoration.h"
#include "platform/ui/gesture.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"

namespace qm {

namespace {

constexpr float kBoxInset = 16;     // between the box and each side of the screen
constexpr float kGapBelowBox = 36;  // between the box and the speaker's picture
constexpr float kLineTextSize = 24;

// The framed box holding the line. Dark and half see-through, so the scene behind stays readable;
// a light frame sets it apart from dark backgrounds.
ui::WidgetPtr lineBox(const std::string& line) {
  ui::TextStyle style;
  style.size = kLineTextSize;
  style.color = ui::colors::white;

  ui::ContainerOptions box;
  box.padding = ui::EdgeInsets::symmetric(20, 16);
  box.decoration.color = ui::colors::black.withAlpha(0.5f);
  box.decoration.borderColor = ui::colors::white.withAlpha(0.8f);
  box.decoration.borderWidth = 2;
  box.decoration.radius = 6;
  return ui::keyed("dialogue-box", ui::container(box, ui::text(line, style)));
}

ui::WidgetPtr speakerImage(const std::string& speaker, ui::Size size) {
  ui::ImageOptions options;
  options.width = size.width;
  options.height = size.height;
  // Fill stretches the picture to exactly the given size, so a size with other proportions
  // distorts it.
  options.fit = ui::ImageFit::fill;
  return ui::keyed("dialogue-speaker", ui::image(speakerPicture(speaker), options));
}

}  // namespace

std::string speakerPicture(const std::string& speaker) {
  // The name goes into the path unchanged, so it must match the file's name: "guide" gives
  // "assets/images/guide.png".
  return "assets/images/" + speaker + ".png";
}

ui::WidgetPtr dialogueLayout(const DialogueFrame& frame) {
  // Aligning to the end pushes the parts to the bottom, and stretching makes the box as wide as
  // the screen less its insets: 1280 - 2 * 16 = 1248. The picture has a row of its own so that it
  // can stand left or right.
  ui::WidgetPtr bottom =
      ui::column({ui::padding(ui::EdgeInsets::symmetric(kBoxInset, 0), lineBox(frame.line.text)),
                  ui::sizedBox({.width = std::nullopt, .height = kGapBelowBox}),
                  ui::row({speakerImage(frame.line.speaker, frame.pictureSize)},
                          {.main = frame.side == SpeakerSide::left ? ui::MainAxisAlignment::start
                                                                   : ui::MainAxisAlignment::end})},
                 {.main = ui::MainAxisAlignment::end, .cross = ui::CrossAxisAlignment::stretch});

  ui::ImageOptions background;
  background.fit = ui::ImageFit::cover;

  ui::GestureOptions tap;
  tap.onTap = frame.onTap;
  tap.tapAction = ui::Action::nextLine;
  // The background comes first in the stack so that the column is drawn over it.
  return ui::gestureDetector(tap,
                             ui::stack({ui::positionedFill(ui::image(frame.background, background)),
                                        ui::positionedFill(std::move(bottom))},
                                       {.fit = ui::StackFit::expand}));
}

}  // namespace qm

#pragma once

#include <functional>
#include <optional>

#include "platform/ui/widget.h"

namespace qm::ui {

// The colours of a slider, in the pixel-art look of the pixel buttons: a groove with a dark rim,
// lit up to the thumb, and a thumb that is a small pixel button. Unset colours come from the
// theme's tonal button colours.
struct SliderStyle {
  std::optional<Color> thumb{};      // the thumb's face
  std::optional<Color> rim{};        // the outline of the thumb and of the groove
  std::optional<Color> highlight{};  // the thumb's lit top edge
  std::optional<Color> shadow{};     // the thumb's shaded bottom edge, the groove beyond it
  std::optional<Color> filled{};     // the groove from its start to the thumb
};

struct SliderOptions {
  int value = 0;
  int min = 0;
  int max = 100;
  int step = 1;  // the value moves in whole steps from min
  // Each new value while it moves: dragged, pressed on the track, or a Left or Right while the
  // slider has the keyboard's focus. Unset: the slider is disabled, drawn greyed and deaf to
  // the pointer and the keyboard.
  std::function<void(int value)> onChanged{};
  // When a move ends: the pointer is let go (also when the value stayed), or after a key step.
  std::function<void(int value)> onChangeEnd{};
  float width = 240;
  SliderStyle style{};
};

// A horizontal slider. A press on it moves the thumb there at once and a drag takes it along;
// Left and Right step it while it has the keyboard's focus (Up, Down and Tab move the focus on).
WidgetPtr slider(SliderOptions options);

}  // namespace qm::ui

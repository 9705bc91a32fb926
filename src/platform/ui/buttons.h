#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/widget.h"

namespace qm::ui {

// The looks of a button: a bare label; raised; with an outline; filled with the theme's tonal
// colour; or a pixel-art block (square, notched corners, a dark rim, a light top edge and a
// shaded bottom one) in the colours of a ramp of the art's palette.
enum class ButtonKind { text, elevated, outlined, filledTonal, pixel };

struct ButtonStyle {
  float fontSize = 0;                 // label size; theme body size when 0
  std::string fontFamily{};           // label family; theme's when empty
  std::optional<Color> foreground{};  // label colour
  std::optional<Color> background{};  // fill
  std::optional<Color> border{};      // outline colour (outlined buttons, the rim of pixel ones)
  std::optional<Color> highlight{};   // pixel buttons: the lit top edge
  std::optional<Color> shadow{};      // pixel buttons: the shaded bottom edge
  float borderWidth = 1;
  std::optional<float> radius{};  // corner radius; unset: fully rounded ends
  std::optional<float> width{};   // fixed size; unset: label plus padding
  std::optional<float> height{};
  float minHeight = 40;  // the least height, where height is unset
  std::optional<EdgeInsets> padding{};
  float opacity = 1;
};

using VoidCallback = std::function<void()>;

// A button with a text label. An empty onPressed draws it disabled and ignores taps.
WidgetPtr textButton(std::string label, VoidCallback onPressed, ButtonStyle style = {});
WidgetPtr elevatedButton(std::string label, VoidCallback onPressed, ButtonStyle style = {});
WidgetPtr outlinedButton(std::string label, VoidCallback onPressed, ButtonStyle style = {});
WidgetPtr filledTonalButton(std::string label, VoidCallback onPressed, ButtonStyle style = {});
WidgetPtr pixelButton(std::string label, VoidCallback onPressed, ButtonStyle style = {});
// A button of any kind around any child (a picture, a column of texts...).
WidgetPtr button(ButtonKind kind, WidgetPtr child, VoidCallback onPressed, ButtonStyle style = {});

}  // namespace qm::ui

#pragma once

#include <optional>

#include "platform/ui/widget.h"

namespace qm::ui {

enum class BoxShape { rectangle, circle };

struct BoxDecoration {
  std::optional<Color> color{};        // fill
  std::optional<Color> borderColor{};  // outline, drawn inside the box
  float borderWidth = 1;
  float radius = 0;  // corner radius of a rectangle
  BoxShape shape = BoxShape::rectangle;
};

// Paints `decoration` behind the child (the box takes the child's size, or all the room allowed
// without a child).
WidgetPtr decoratedBox(BoxDecoration decoration, WidgetPtr child = nullptr);

struct ContainerOptions {
  std::optional<float> width{};
  std::optional<float> height{};
  EdgeInsets margin{};                   // outside the decoration
  EdgeInsets padding{};                  // inside the decoration
  std::optional<Alignment> alignment{};  // when set, the child is aligned in all the room
  BoxDecoration decoration{};
};
// Margin, decoration, padding, size and alignment in one: the everyday box.
WidgetPtr container(ContainerOptions options, WidgetPtr child = nullptr);

// A plain filled box around the child (or filling the room without one).
WidgetPtr coloredBox(Color color, WidgetPtr child = nullptr);

}  // namespace qm::ui

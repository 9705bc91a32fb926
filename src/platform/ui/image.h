#pragma once

#include <optional>
#include <string>

#include "platform/ui/widget.h"

namespace qm::ui {

enum class ImageFit {
  fill,       // stretched to the box
  contain,    // as large as fits, whole picture visible
  cover,      // fills the box, cropped
  fitWidth,   // as wide as the box
  fitHeight,  // as tall as the box
  none,       // natural size, centred (cropped when larger)
};

struct ImageOptions {
  std::optional<float> width{};  // box size; unset: the natural size (within what is allowed)
  std::optional<float> height{};
  ImageFit fit = ImageFit::contain;
  Alignment alignment = Alignment::center();
  float scale = 1;              // natural size = pixel size / scale
  std::optional<Color> tint{};  // blended over the picture's opaque pixels ("black at 38 %")
  float opacity = 1;
};

// A picture from the game's assets ("assets/images/cover.jpg"), scaled nearest-neighbour and
// clipped to its box. A missing file is logged once and draws nothing.
WidgetPtr image(std::string path, ImageOptions options = {});

// The natural pixel size of an asset picture (zero when it cannot be loaded); usable before any
// frame, for layouts that depend on a picture's proportions.
Size imagePixelSize(const std::string& path);

}  // namespace qm::ui

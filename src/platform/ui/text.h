#pragma once

#include <optional>
#include <string>

#include "platform/ui/widget.h"

namespace qm::ui {

enum class TextAlign { left, center, right };
// none: wrap at the width allowed; scaleDown: keep the lines whole and shrink the type to fit;
// ellipsis: one line (the first), cut at a character and ended with "…" when it is too wide, for
// text that may be of any length, such as a player's name; wrapOrShrink: wrap at the width
// allowed, and where the lines are still too tall or a word too wide, shrink the type until they
// fit (a button's label, whose box is fixed and whose words a translation makes longer);
// shrinkThenWrap: one line shrunk to no less than 65 %, and only then as wrapOrShrink (a list of
// keys, which reads best on one line).
enum class TextFit { none, scaleDown, ellipsis, wrapOrShrink, shrinkThenWrap };

struct TextStyle {
  std::string family{};               // "Pixel" (the theme's) when empty, or "Destroy"
  float size = 0;                     // pixels per em; the theme's body size when 0
  std::optional<Color> color{};       // the theme's text colour when unset
  TextAlign align = TextAlign::left;  // of the lines within the text's box
  TextFit fit = TextFit::none;
  std::optional<float> maxWidth{};  // wrap (or shrink) at this width even if more is allowed
};

// A run of text; "\n" starts a new line, long lines wrap at the width allowed.
WidgetPtr text(std::string content, TextStyle style = {});

// How a family's file is drawn: as it is, or emboldened (for a face without a bold cut).
enum class FontStyle { regular, bold };

// Registers where a font family lives, relative to the game folder ("assets/fonts/Pixel.ttf").
// "Pixel", "Pixel Bold" (the same face emboldened) and "Destroy" are registered from the start.
void registerFontFamily(std::string family, std::string relativePath,
                        FontStyle style = FontStyle::regular);

}  // namespace qm::ui

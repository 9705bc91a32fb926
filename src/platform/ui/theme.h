#pragma once

#include <string>

#include "platform/ui/geometry.h"

namespace qm::ui {

// The one theme of the game: a dark scheme grown from a brown seed, the "Pixel" face everywhere,
// white text. Widgets read it through BuildContext::theme() or Canvas::theme().
struct Theme {
  std::string fontFamily = "Pixel";
  float fontSize = 14;                     // body text
  float textScale = 1;                     // every text's size times this (the player's choice)
  Color textColor = colors::white;         // body and display text
  Color buttonTextColor = colors::white;   // labels of text buttons
  Color primary = {0xE7, 0xBD, 0xB0};      // outlines of focused fields, elevated labels
  Color surface = {0x1A, 0x11, 0x0F};      // window background
  Color surfaceHigh = {0x3A, 0x2D, 0x29};  // dialogs, elevated buttons
  Color tonal = {0x5D, 0x40, 0x37};        // filled tonal buttons
  Color outline = {0xA0, 0x8C, 0x87};      // outlined buttons
  Color scrim = Color{0, 0, 0}.withAlpha(0.54f);
  Color snackBarBackground = {0x32, 0x2B, 0x29};
  Color snackBarText = colors::white;
  Color focusRing = {0xFF, 0xD2, 0x4A};  // the keyboard's focus around a control
};

// The game's theme (also what Host starts with).
Theme darkBrownTheme();

}  // namespace qm::ui

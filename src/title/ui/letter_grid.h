#pragma once

#include <functional>
#include <string>

#include "platform/ui/widget.h"

namespace qm {

// An on-screen letter grid for typing without a keyboard: the letters (upper or lower case),
// the digits and a few marks in rows of ten, then Shift, Space, Delete and Done. Every key is an
// ordinary focusable button, so the d-pad (or the arrows) moves among them and A (or Return)
// presses one. Keys carry "letter-" and their character ("letter-B", "letter-7"), and
// "letter-shift", "letter-space", "letter-delete" and "letter-done".
struct LetterGridOptions {
  bool upper = false;                            // letters shown and typed in upper case
  std::function<void(const std::string&)> type;  // a character key pressed (Space: " ")
  std::function<void()> shift;                   // Shift pressed
  std::function<void()> erase;                   // Delete pressed
  std::function<void()> done;                    // Done pressed
};

ui::WidgetPtr letterGrid(const LetterGridOptions& options);

// The rows of character keys, upper case; the grid shows letters in lower case unless `upper`.
inline constexpr const char* kLetterRows[] = {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ-'.!",
                                              "0123456789"};

}  // namespace qm

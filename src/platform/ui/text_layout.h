#pragma once

// Internal to the toolkit: breaking text into lines and drawing them, shared by Text and
// TextField. Layout reads the Host's resources and theme through the "current" pointers the Host
// sets around its layout pass (widgets have no other way to reach them while measuring).

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"

namespace qm::ui {

class Canvas;
class Resources;

// The resources and theme of the Host laying out on this thread. Asserts there is one.
Resources& currentResources();
const Theme& currentTheme();
// Set by the Host for the duration of its layout passes (restores the previous on destruction).
class LayoutScope {
 public:
  LayoutScope(Resources& resources, const Theme& theme);
  ~LayoutScope();
  LayoutScope(const LayoutScope&) = delete;
  LayoutScope& operator=(const LayoutScope&) = delete;

 private:
  Resources* previousResources_;
  const Theme* previousTheme_;
};

// Splits at "\n" and wraps each paragraph at word boundaries to `maxWidth` (a word longer than
// the width is broken between characters, and `brokeWord`, when given, is set).
std::vector<std::string> breakLines(Resources& res, const std::string& family, int pixelSize,
                                    std::string_view text, float maxWidth,
                                    bool* brokeWord = nullptr);
// The first line of `text`, whole if it is at most `maxWidth` wide, else its longest start of
// whole characters that fits with "…" after it (just "…" when not even one character does).
std::string ellipsized(Resources& res, const std::string& family, int pixelSize,
                       std::string_view text, float maxWidth);
// The widest line by the line height times the count.
Size measureLines(Resources& res, const std::string& family, int pixelSize,
                  const std::vector<std::string>& lines, float lineHeight);
// Draws lines top-down in `box`, each aligned within the box's width.
void paintLines(Canvas& canvas, const std::vector<std::string>& lines, const std::string& family,
                int pixelSize, float lineHeight, const Rect& box, TextAlign align, Color color);

}  // namespace qm::ui

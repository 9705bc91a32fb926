/*
 * Breaks text into lines that fit a width, measures them and draws each one as a texture.
 * breakLines makes the lines, measureLines gives the size they need, and paintLines draws them,
 * while ellipsized is the one-line alternative. Widths come from Resources::measure, so family and
 * pixel size must agree between the steps or the box won't match the text. LayoutScope sets the
 * per-thread pointers that currentResources and currentTheme read.
 */
#include "platform/ui/text_layout.h"

#include <cassert>
#include <cmath>

#include "platform/ui/paint.h"
#include "platform/ui/resources.h"

namespace qm::ui {

namespace {
// Null until a LayoutScope is made on this thread. The objects are borrowed, not owned.
thread_local Resources* tlResources = nullptr;
thread_local const Theme* tlTheme = nullptr;

// Steps over one byte, then over UTF-8 continuation bytes (10xxxxxx): for "é", stored as C3 A9,
// index 0 gives 2. Callers pass an index inside `s`; at the end it would return size + 1.
std::size_t nextCodePoint(std::string_view s, std::size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}
}  // namespace

Resources& currentResources() {
  assert(tlResources && "text measured outside a Host's layout pass");
  return *tlResources;
}

const Theme& currentTheme() {
  assert(tlTheme && "theme read outside a Host's layout pass");
  return *tlTheme;
}

// The old pair is saved so that scopes can nest; they must end in reverse order, and both
// arguments must outlive the scope.
LayoutScope::LayoutScope(Resources& resources, const Theme& theme)
    : previousResources_(tlResources), previousTheme_(tlTheme) {
  tlResources = &resources;
  tlTheme = &theme;
}

LayoutScope::~LayoutScope() {
  tlResources = previousResources_;
  tlTheme = previousTheme_;
}

std::string ellipsized(Resources& res, const std::string& family, int pixelSize,
                       std::string_view text, float maxWidth) {
  // A newline means more text was cut off, so even a first line that fits gets the ellipsis:
  // "a\nb" gives "a…".
  const std::size_t newline = text.find('\n');
  const std::string_view line = text.substr(0, newline);
  if (newline == std::string_view::npos && res.measure(family, pixelSize, line) <= maxWidth) {
    return std::string(line);
  }
  static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026
  // The ends of the line's characters; the longest start that fits is found by halving.
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < line.size(); i = nextCodePoint(line, i))
    ends.push_back(nextCodePoint(line, i));
  auto fits = [&](std::size_t end) {
    return res.measure(family, pixelSize,
                       std::string(line.substr(0, end)) + std::string(kEllipsis)) <= maxWidth;
  };
  // With five characters of which three fit, mid goes 2 (fits), 4, 3 (both too wide) and low ends
  // at 3, so the cut is ends[2]. This relies on a longer start never being narrower.
  std::size_t low = 0, high = ends.size();  // ends[0, low) fit; ends[high, ...) do not
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    if (fits(ends[mid])) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  // With no character fitting, the ellipsis is returned alone, even if it is itself wider than
  // maxWidth.
  const std::size_t cut = low == 0 ? 0 : ends[low - 1];
  return std::string(line.substr(0, cut)) + std::string(kEllipsis);
}

// Returns at least one line: empty text gives one empty line, and a trailing newline adds an empty
// last one.
std::vector<std::string> breakLines(Resources& res, const std::string& family, int pixelSize,
                                    std::string_view text, float maxWidth, bool* brokeWord) {
  std::vector<std::string> lines;
  if (brokeWord) *brokeWord = false;
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = text.find('\n', start);
    const std::string_view para =
        text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
    // A paragraph that fits is kept exactly as written, and an unbounded width skips measuring
    // altogether.
    if (maxWidth >= kInfinity || res.measure(family, pixelSize, para) <= maxWidth) {
      lines.emplace_back(para);
    } else {
      // Greedy word wrap: add words while the line fits.
      std::string line;
      std::size_t i = 0;
      // If five characters fit, "aa bb cc" grows to "aa bb", which is pushed when "cc" does not
      // fit. Each space ends a word, so a double space yields an empty word; at the start of a
      // wrapped line that word adds nothing and the space is dropped.
      while (i < para.size()) {
        std::size_t wordEnd = para.find(' ', i);
        if (wordEnd == para.npos) wordEnd = para.size();
        const std::string_view word = para.substr(i, wordEnd - i);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (res.measure(family, pixelSize, candidate) <= maxWidth) {
          line = std::move(candidate);
        } else if (!line.empty()) {
          lines.push_back(std::move(line));
          // A moved-from string has no guaranteed content, and the next pass depends on `line`
          // being empty.
          line.clear();
          continue;  // the same word starts the next line
        } else {
          // A word wider than the line: break it between characters.
          std::size_t cut = 0, next = nextCodePoint(word, 0);
          while (next <= word.size() &&
                 res.measure(family, pixelSize, word.substr(0, next)) <= maxWidth) {
            cut = next;
            if (next == word.size()) break;
            next = nextCodePoint(word, next);
          }
          // Takes one character even if it is too wide; otherwise `i` would not advance and the
          // loop would never end.
          if (cut == 0) cut = nextCodePoint(word, 0);
          if (brokeWord && cut < word.size()) *brokeWord = true;
          lines.emplace_back(word.substr(0, cut));
          // The rest of the word is read as a new word, so its tail can share a line with the
          // words after it.
          i += cut;
          continue;
        }
        i = wordEnd + 1;
      }
      // Nothing may be left over after a broken word, so an empty line is added only when there
      // would be no lines at all.
      if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

Size measureLines(Resources& res, const std::string& family, int pixelSize,
                  const std::vector<std::string>& lines, float lineHeight) {
  float width = 0;
  // The width is rounded up so that the box is never narrower than its widest line; no lines give
  // a zero size.
  for (const auto& l : lines) width = std::max(width, res.measure(family, pixelSize, l));
  return {std::ceil(width), lineHeight * float(lines.size())};
}

void paintLines(Canvas& canvas, const std::vector<std::string>& lines, const std::string& family,
                int pixelSize, float lineHeight, const Rect& box, TextAlign align, Color color) {
  Resources& res = canvas.resources();
  // Glyphs are rasterised at the size they take on screen, so scaled text stays crisp; the
  // texture is then drawn one texel to one device pixel.
  const float scale = canvas.currentScale();
  // Size 14 at scale 1.5 is rasterised at 21 pixels; the minimum of 1 guards very small scales.
  const int devicePx = std::max(1, int(std::lround(float(pixelSize) * scale)));
  float y = box.y;
  for (const auto& line : lines) {
    const TextTexture t = res.textTexture(family, devicePx, line);
    if (t.texture) {
      // The texture is measured in device pixels, so dividing by the scale returns to the units of
      // `box`.
      const float width = float(t.width) / scale, height = float(t.height) / scale;
      float x = box.x;
      if (align == TextAlign::center) x += (box.width - width) / 2;
      if (align == TextAlign::right) x += box.width - width;
      // Whole device pixels keep the glyphs crisp.
      const Point at = canvas.toDevice(Point{x, y});
      const Point snapped{std::round(at.x), std::round(at.y)};
      // The rounding shift is found in device pixels and divided back: at scale 2, moving from
      // 10.4 to 10 shifts x by -0.2.
      const Point logical{x + (snapped.x - at.x) / scale, y + (snapped.y - at.y) / scale};
      canvas.drawTexture(t.texture, nullptr, {logical.x, logical.y, width, height},
                         float(color.a) / 255.f, Color{color.r, color.g, color.b});
    }
    // Advances even when there was no texture to draw, so a blank line keeps its height.
    y += lineHeight;
  }
}

}  // namespace qm::ui

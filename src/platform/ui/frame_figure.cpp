/*
 * Averages presented frames over periods of at least kPeriod and draws the result as small filled
 * squares. framePresented gathers a count and a drawing time and, once a period is full, writes
 * both averages into text_. paint reads only that text, so the figure holds still between periods.
 */
#include "platform/ui/frame_figure.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/ui/paint.h"

namespace qm::ui {

namespace {

// Glyphs five pixels high, one row to a string, '#' lit.
struct Glyph {
  char c;
  std::array<std::string_view, 5> rows;
};
// Covers the characters of the format in framePresented; a new letter there needs a glyph here, or
// paint skips it. Rows of one glyph share a length, since widths are taken from the first.
constexpr Glyph kGlyphs[] = {
    {'0', {"###", "#.#", "#.#", "#.#", "###"}},
    {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}},
    {'3', {"###", "..#", "###", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}},
    {'5', {"###", "#..", "###", "..#", "###"}},
    {'6', {"###", "#..", "###", "#.#", "###"}},
    {'7', {"###", "..#", "..#", "..#", "..#"}},
    {'8', {"###", "#.#", "###", "#.#", "###"}},
    {'9', {"###", "#.#", "###", "..#", "###"}},
    {'.', {"...", "...", "...", "...", ".#."}},
    {' ', {"...", "...", "...", "...", "..."}},
    {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'P', {"###", "#.#", "###", "#..", "#.."}},
    {'S', {"###", "#..", "###", "..#", "###"}},
    {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
};

const Glyph* glyphOf(char c) {
  for (const Glyph& g : kGlyphs) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

constexpr float kDot = 3;      // logical pixels per glyph pixel
constexpr float kPadding = 6;  // around the text, inside the box
constexpr float kMargin = 8;   // from the window's corner

}  // namespace

void FrameFigure::setShown(bool shown) {
  if (shown && !shown_) {
    // Empty text keeps paint from drawing an old figure until a new period is full.
    text_.clear();
    frames_ = -1;
  }
  shown_ = shown;
}

void FrameFigure::framePresented(Duration at, Duration drawing, FrameRun run) {
  if (!shown_) return;
  // After a still time the half second counted so far is not a rate of anything: the count
  // starts again here, and the figure shown stays the last one of motion.
  if (frames_ < 0 || run == FrameRun::afterStill) {
    // The frame that opens a period is not counted, so frames_ equals the number of intervals
    // since periodStart_.
    frames_ = 0;
    periodStart_ = at;
    drawing_ = Duration::zero();
    return;
  }
  ++frames_;
  drawing_ += drawing;
  lastAt_ = at;
  const Duration span = at - periodStart_;
  if (span < kPeriod) return;
  // Divides by the real span, which can exceed kPeriod: 4 frames 150 ms apart give 4 / 0.6, shown
  // as 7 FPS.
  const double seconds = std::chrono::duration<double>(span).count();
  const double perSecond = frames_ / seconds;
  const double drawingMs = std::chrono::duration<double, std::milli>(drawing_).count() / frames_;
  char line[40];
  std::snprintf(line, sizeof line, "%.0f FPS %.1f MS", perSecond, drawingMs);
  text_ = line;
  frames_ = 0;
  drawing_ = Duration::zero();
  // The closing frame also opens the next period, so no interval is lost.
  periodStart_ = at;
}

void FrameFigure::paint(Canvas& canvas, Size window) const {
  if (!shown_ || text_.empty()) return;
  float width = 0;
  for (char c : text_) {
    if (const Glyph* g = glyphOf(c)) width += float(g->rows[0].size() + 1) * kDot;
  }
  const float height = 5 * kDot;
  // Takes off the blank column after the last glyph: "60 FPS 2.1 MS" measures 162, giving a box
  // 171 wide and 27 high.
  const Rect box{kMargin, window.height - kMargin - height - 2 * kPadding,
                 width - kDot + 2 * kPadding, height + 2 * kPadding};
  canvas.fillRect(box, Color{0x1E, 0x14, 0x0F, 0xD9});
  float x = box.x + kPadding;
  const float top = box.y + kPadding;
  for (char c : text_) {
    const Glyph* g = glyphOf(c);
    if (!g) continue;
    for (std::size_t row = 0; row < g->rows.size(); ++row) {
      for (std::size_t col = 0; col < g->rows[row].size(); ++col) {
        if (g->rows[row][col] != '#') continue;
        canvas.fillRect({x + float(col) * kDot, top + float(row) * kDot, kDot, kDot},
                        Color{0xF2, 0xE6, 0xB8, 0xFF});
      }
    }
    // Must match the advance measured above, or the text would not fit its box.
    x += float(g->rows[0].size() + 1) * kDot;
  }
}

}  // namespace qm::ui

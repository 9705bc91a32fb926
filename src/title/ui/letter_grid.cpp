/*
 * Builds a small keyboard of buttons: one row for each string in kLetterRows, then a row of four
 * wider keys. It keeps no state: the case comes in through the options and every press goes out
 * through their callbacks, so the caller holds the text and builds the grid again to change case.
 */
#include "title/ui/letter_grid.h"

#include <cctype>

#include "platform/core/catalogue.h"
#include "platform/ui/buttons.h"
#include "platform/ui/layout.h"
#include "title/ui/cover_widgets.h"

namespace qm {

namespace {

constexpr float kKeySide = 48;
constexpr float kKeyGap = 4;
constexpr float kKeyFont = 18;

ui::ButtonStyle keyStyle(float width, bool on = false) {
  ui::ButtonStyle style = coverPixelButton(kKeyFont, on);
  style.width = width;
  style.height = kKeySide;
  style.padding = ui::EdgeInsets::all(2);
  return style;
}

}  // namespace

ui::WidgetPtr letterGrid(const LetterGridOptions& options) {
  ui::Children rows;
  for (const char* row : kLetterRows) {
    ui::Children keys;
    for (const char* c = row; *c; ++c) {
      // The typed text is the character shown: the B key gives "b" unless `upper` is set, and
      // tolower leaves digits and marks alone. The widget key below uses the upper-case form, so
      // it is the same in both cases.
      const std::string shown(1, options.upper ? *c : char(std::tolower(*c)));
      keys.add(
          ui::keyed("letter-" + std::string(1, *c),
                    ui::pixelButton(
                        shown, [type = options.type, shown] { type(shown); }, keyStyle(kKeySide))));
    }
    rows.add(ui::row(std::move(keys), {.size = ui::MainAxisSize::min, .spacing = kKeyGap}));
  }
  // The last row spans the same width: Shift and Delete two keys wide, Space three, Done three.
  const float unit = kKeySide + kKeyGap;
  // Widths of 100, 152, 100 and 152 with three gaps of 4 make 516, the same as ten keys of 48 with
  // nine gaps.
  rows.add(ui::row(
      {ui::keyed("letter-shift",
                 ui::pixelButton("Aa", options.shift, keyStyle(2 * unit - kKeyGap, options.upper))),
       ui::keyed("letter-space", ui::pixelButton(
                                     tr("Space"), [type = options.type] { type(" "); },
                                     keyStyle(3 * unit - kKeyGap))),
       ui::keyed("letter-delete",
                 ui::pixelButton(tr("Del"), options.erase, keyStyle(2 * unit - kKeyGap))),
       ui::keyed("letter-done",
                 ui::pixelButton(tr("Done"), options.done, keyStyle(3 * unit - kKeyGap)))},
      {.size = ui::MainAxisSize::min, .spacing = kKeyGap}));
  return ui::keyed("letter-grid", ui::column(std::move(rows),
                                             {.size = ui::MainAxisSize::min, .spacing = kKeyGap}));
}

}  // namespace qm

/*
 * Draws the tower screen's square rotate and exit buttons and the rows-done badge, and works out
 * the count for that badge. The icons are painted from shapes rather than loaded as pictures:
 * upright bars go straight to the canvas, while the ring and the arrowheads go through
 * PolygonBatch. rowsDone reduces the tower's column heights to one number, and rowsBadge prints
 * the number it is handed without limiting it.
 */
#include "tower/ui/tower_buttons.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/catalogue.h"
#include "platform/ui/decoration.h"
#include "platform/ui/layout.h"
#include "platform/ui/paint.h"
#include "platform/ui/text.h"
#include "tower/tower_state.h"
#include "tower/ui/polygon_batch.h"

namespace qm {

namespace {

constexpr float kRadius = 8;
constexpr float kIconSide = 26;
const ui::Color kIconColour = ui::colors::white;

ui::WidgetPtr squareButton(ui::WidgetPtr icon, ui::VoidCallback onPressed) {
  return ui::button(ui::ButtonKind::filledTonal, std::move(icon), std::move(onPressed),
                    {.background = ui::colors::brown,
                     .radius = kRadius,
                     .width = kSquareButtonSide,
                     .height = kSquareButtonSide,
                     .padding = ui::EdgeInsets{}});
}

// The painters scale both directions by the box's width alone, so the icon's box has to stay
// square.
ui::WidgetPtr icon(void (*draw)(ui::Canvas&, const ui::Rect&)) {
  return ui::customPaint({.painter = draw, .width = kIconSide, .height = kIconSide});
}

// Three quarters of a ring, open at the top left, with the arrowhead at its top pointing left:
// the ring is travelled against the clock.
void drawRotateLeft(ui::Canvas& canvas, const ui::Rect& box) {
  const float s = box.width;
  const ui::Point centre{box.x + 0.5f * s, box.y + 0.56f * s};
  const float radius = 0.3f * s, thickness = 0.11f * s;
  const float inner = radius - thickness / 2, outer = radius + thickness / 2;
  constexpr float kPi = std::numbers::pi_v<float>;
  // From the top (-90°) clockwise round to the left (180°).
  constexpr int kSegments = 24;
  // Screen y grows downwards, so a growing angle runs clockwise. The 270° sweep in 24 steps gives
  // 11.25° a step; step 12 lies at 45°, the lower right.
  const float from = -kPi / 2, to = kPi;
  const auto at = [&](float r, float a) {
    return ui::Point{centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
  };
  std::vector<ui::Point> ring;
  for (int i = 0; i <= kSegments; ++i)
    ring.push_back(at(outer, from + (to - from) * float(i) / kSegments));
  // Walking back along the inner edge closes the band into one outline that does not cross itself,
  // as PolygonBatch requires.
  for (int i = kSegments; i >= 0; --i)
    ring.push_back(at(inner, from + (to - from) * float(i) / kSegments));
  PolygonBatch batch;
  batch.add(std::move(ring), kIconColour);
  const ui::Point top = at(radius, from);
  // The head's base lies 0.02 of the side past the ring's start, so the two overlap without a gap.
  // Its upper corner reaches 0.09 of the side from the box's top, which is why the ring's centre
  // sits a little low, at 0.56.
  const float head = 0.17f * s;
  batch.add(
      {{top.x - head, top.y}, {top.x + 0.02f * s, top.y - head}, {top.x + 0.02f * s, top.y + head}},
      kIconColour);
  batch.fill(canvas);
}

// A door frame open on the right and an arrow leaving it to the right.
void drawExit(ui::Canvas& canvas, const ui::Rect& box) {
  const float s = box.width, t = 0.1f * s;
  const float left = box.x + 0.12f * s, top = box.y + 0.12f * s, bottom = box.y + 0.88f * s;
  const float frameRight = box.x + 0.55f * s;
  canvas.fillRect({left, top, t, bottom - top}, kIconColour);
  canvas.fillRect({left, top, frameRight - left, t}, kIconColour);
  canvas.fillRect({left, bottom - t, frameRight - left, t}, kIconColour);
  const float middle = box.y + 0.5f * s, tip = box.x + 0.94f * s, headBase = box.x + 0.7f * s;
  // The shaft starts inside the frame at 0.34, passes its open side at 0.55 and stops at 0.7,
  // where the head begins.
  canvas.fillRect({box.x + 0.34f * s, middle - t / 2, headBase - (box.x + 0.34f * s), t},
                  kIconColour);
  PolygonBatch head;
  head.add({{tip, middle}, {headBase, middle - 0.2f * s}, {headBase, middle + 0.2f * s}},
           kIconColour);
  head.fill(canvas);
}

}  // namespace

ui::WidgetPtr rotateButton(ui::VoidCallback onPressed) {
  return ui::keyed("rotate-button", squareButton(icon(drawRotateLeft), std::move(onPressed)));
}

ui::WidgetPtr exitButton(ui::VoidCallback onPressed) {
  return ui::keyed("exit-button", squareButton(icon(drawExit), std::move(onPressed)));
}

int rowsDone(const IntMap& towerBuilt) {
  // Starting from the goal caps the result. Heights 3, 2, 7, 2, 4 give 2, and a column without an
  // entry counts as 0, so one empty column makes the count 0.
  std::int64_t lowest = kGoalHeight;
  for (int column = 0; column < kTowerColumns; ++column) {
    const std::int64_t* height = towerBuilt.find(column);
    lowest = std::min<std::int64_t>(lowest, height ? *height : 0);
  }
  return static_cast<int>(std::max<std::int64_t>(lowest, 0));
}

// The sentence is translated whole and the numbers are put in afterwards by name, so a translation
// may place them in either order.
ui::WidgetPtr rowsBadge(int done) {
  return ui::keyed(
      "rows-done",
      ui::decoratedBox(
          {.color = ui::colors::black.withAlpha(0.55f), .radius = kRadius},
          ui::sizedBox({.height = kSquareButtonSide},
                       ui::padding(ui::EdgeInsets::symmetric(12, 0),
                                   ui::center(ui::text(
                                       fmt(tr(kRowsDone), {{"done", std::to_string(done)},
                                                           {"goal", std::to_string(kGoalHeight)}}),
                                       {.size = 16, .color = ui::colors::white}))))));
}

}  // namespace qm

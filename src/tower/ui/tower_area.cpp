#include "tower/ui/tower_area.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/decoration.h"
#include "platform/ui/drag_drop.h"
#include "platform/ui/gesture.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/paint.h"
#include "tower/building_block.h"
#include "tower/ui/building_block_widget.h"
#include "tower/ui/polygon_batch.h"

namespace qm {

namespace {

const char* const kCellPicture = "assets/images/block.png";
const char* const kGroundPicture = "assets/images/soil.png";
constexpr int kGridColumns = kTowerColumns;
constexpr float kGoalOutline = 3;
const ui::Color kGoalColour = ui::colors::green;
// A proposed cell is the block picture with its colour turned light blue (standing) or dark
// orange (hanging), drawn at 75 % opacity: the sky shows a little through it, so it reads as a
// preview rather than as a placed block, while the two keep their difference in lightness.
// The pair differs most in lightness, which no colour blindness takes away, and blue against
// orange is the pair red-green and blue-yellow colour blind players both tell apart. The tint
// mixes its colour over the picture's: at 70 % the brick's own red is gone (a red cell would
// otherwise look like a placed one) while some of its shading stays. A hanging cell is also
// crossed out and outlined in ink, so it reads without colour at all.
const ui::Color kStandingTint = ui::Color{130, 205, 255}.withAlpha(0.7f);
const ui::Color kHangingTint = ui::Color{190, 60, 0}.withAlpha(0.7f);
constexpr float kProposalOpacity = 0.75f;
constexpr ui::Color kHangingInk{30, 12, 4};

// The celebration's colours: green, blue, pink, orange and purple.
constexpr ui::Color kParticleColours[] = {
    {76, 175, 80}, {33, 150, 243}, {233, 30, 99}, {255, 152, 0}, {156, 39, 176}};

enum class CellLook { empty, built, standing, hanging };

bool listed(const CellHeights& cells, int column, std::int64_t height) {
  const std::vector<std::int64_t>* heights = cells.find(column);
  return heights && std::find(heights->begin(), heights->end(), height) != heights->end();
}

CellLook lookOf(const TowerState& state, int column, std::int64_t height) {
  if (height < state.towerBuilt.get(column, 0)) return CellLook::built;
  if (listed(state.valid, column, height)) return CellLook::standing;
  if (listed(state.notvalid, column, height)) return CellLook::hanging;
  return CellLook::empty;
}

// The mark of a hanging cell over its picture: an ink × from corner to corner and an ink outline,
// each a tenth of the cell thick (at least 2 pixels).
void paintCross(ui::Canvas& canvas, const ui::Rect& box) {
  const int thick = std::max(2, int(std::lround(std::min(box.width, box.height) / 10)));
  const float inset = float(thick);
  const ui::Point a{box.x + inset, box.y + inset};
  const ui::Point b{box.right() - inset, box.bottom() - inset};
  for (int i = 0; i < thick; ++i) {
    const float d = float(i) - float(thick - 1) / 2;
    canvas.drawLine({a.x + d, a.y}, {b.x + d, b.y}, kHangingInk);
    canvas.drawLine({a.x + d, b.y}, {b.x + d, a.y}, kHangingInk);
  }
  canvas.strokeRect(box, float(thick) / 2, kHangingInk);
}

ui::WidgetPtr cellPicture(CellLook look, int column, int height) {
  const std::string where = std::to_string(column) + "-" + std::to_string(height);
  switch (look) {
    case CellLook::built:
      return ui::keyed("tower-built-" + where,
                       ui::image(kCellPicture, {.fit = ui::ImageFit::fill}));
    case CellLook::standing:
      return ui::keyed("tower-valid-" + where,
                       ui::image(kCellPicture, {.fit = ui::ImageFit::fill,
                                                .tint = kStandingTint,
                                                .opacity = kProposalOpacity}));
    case CellLook::hanging:
      return ui::keyed(
          "tower-notvalid-" + where,
          ui::stack({ui::positionedFill(ui::image(kCellPicture, {.fit = ui::ImageFit::fill,
                                                                 .tint = kHangingTint,
                                                                 .opacity = kProposalOpacity})),
                     ui::positionedFill(ui::customPaint({.painter = paintCross}))},
                    {.fit = ui::StackFit::expand}));
    case CellLook::empty:
      break;
  }
  return nullptr;
}

// The five columns with their cells and the goal frame, in a box 5 cells wide and as high as
// the area.
ui::WidgetPtr grid(const TowerLayout& layout, const TowerState& state) {
  const float cell = layout.cell, bottom = layout.area.height;
  ui::Children cells;
  for (int column = 0; column < kGridColumns; ++column) {
    for (int height = 0; height < kDrawnHeights; ++height) {
      ui::WidgetPtr picture = cellPicture(lookOf(state, column, height), column, height);
      if (!picture) continue;
      cells.add(ui::positioned({.left = float(column) * cell,
                                .top = bottom - float(height + 1) * cell,
                                .width = cell,
                                .height = cell},
                               std::move(picture)));
    }
  }
  cells.add(ui::positioned(
      {.left = 0,
       .top = bottom - kGoalHeight * cell,
       .width = kGridColumns * cell,
       .height = kGoalHeight * cell},
      ui::keyed("tower-goal", ui::ignorePointer(ui::decoratedBox(
                                  {.borderColor = kGoalColour, .borderWidth = kGoalOutline})))));
  return ui::stack(std::move(cells));
}

// The particles in flight, around the centre of the painter's box.
ui::WidgetPtr particlesPainter(const particles::ParticleEmitter& emitter) {
  return ui::ignorePointer(ui::customPaint(
      {.painter = [flying = emitter.particles()](ui::Canvas& canvas, const ui::Rect& box) {
        if (flying.empty()) return;
        // Every star has the same outline at its own size: work it out once, one pixel wide.
        static const std::vector<particles::Vec2> unitStar = particles::drawStar({1, 1});
        const ui::Point origin = box.center();
        PolygonBatch batch;
        for (const particles::Particle& p : flying) {
          const double width = p.size.x;
          // The tumble narrows the star as it turns about its own vertical axis.
          const double flip = std::cos(p.tumble) * width, turnCos = std::cos(p.angle),
                       turnSin = std::sin(p.angle);
          const ui::Point centre{origin.x + float(p.position.x), origin.y + float(p.position.y)};
          std::vector<ui::Point> outline;
          outline.reserve(unitStar.size());
          for (const particles::Vec2& corner : unitStar) {
            const double x = (corner.x - 0.5) * flip, y = (corner.y - 0.5) * width;
            outline.push_back({centre.x + float(x * turnCos - y * turnSin),
                               centre.y + float(x * turnSin + y * turnCos)});
          }
          batch.add(std::move(outline), kParticleColours[p.colour % std::size(kParticleColours)]);
        }
        batch.fill(canvas);
      }}));
}

}  // namespace

ui::Rect TowerLayout::grid() const {
  return {area.x + gridLeft, area.bottom() - kDrawnHeights * cell, kGridColumns * cell,
          kDrawnHeights * cell};
}

TowerLayout towerLayout(ui::Size window) {
  TowerLayout l;
  l.window = window;
  l.landscape = window.width > window.height;
  l.groundTile = window.height / kAreaCells;
  if (l.landscape) {
    const float left = std::max(0.f, window.width - kPanelWidth);
    l.panel = {left, 0, window.width - left, window.height};
    l.area = {0, 0, left, std::max(0.f, window.height - l.groundTile)};
    l.ground = {0, l.area.bottom(), left, window.height - l.area.bottom()};
  } else {
    const float panelTop = std::max(0.f, window.height - kPanelHeight);
    l.panel = {0, panelTop, window.width, window.height - panelTop};
    l.area = {0, 0, window.width, std::max(0.f, panelTop - l.groundTile)};
    l.ground = {0, l.area.bottom(), window.width, panelTop - l.area.bottom()};
  }
  l.cell = l.area.height / kAreaCells;
  l.gridLeft = (l.area.width - l.area.height / 3) / 2;
  return l;
}

float TowerLayout::dragPictureSide() const {
  return BuildingBlockWidget::sideForCell(cell);
}

int dragColumn(float pictureLeft, float gridLeft, float cell) {
  const float leftCellMiddle = pictureLeft + kBlockPictureInset + cell / 2;
  return static_cast<int>(std::floor((leftCellMiddle - gridLeft) / cell));
}

bool coversGrid(int column, int width) {
  return column < kGridColumns && column + width > 0;
}

ui::WidgetPtr towerArea(const TowerLayout& layout, const TowerState& state,
                        const particles::ParticleEmitter& emitter, TowerDropHandlers handlers) {
  const float cell = layout.cell, gridWidth = kGridColumns * cell;
  const float gridLeft = layout.area.x + layout.gridLeft;  // in the window
  // The pointer holds the block picture by wherever the option was taken, up to a picture's side
  // from its cells: the target reaches that far past the grid on both sides, so a block in hand
  // that covers a column is over it.
  const float reach = layout.dragPictureSide();
  const float targetLeft = std::max(0.f, layout.gridLeft - reach);
  const float targetRight = std::min(layout.area.width, layout.gridLeft + gridWidth + reach);

  // The column the block in hand is proposed at, or nothing while it lies beside the grid.
  const auto columnOf = [gridLeft, cell, rotation = state.rotation](
                            const ui::DragDetails& drag) -> std::optional<int> {
    const int column = dragColumn(drag.feedbackOrigin.x, gridLeft, cell);
    const int width = shapeWidth(normalisedShape(drag.payload, rotation));
    if (!coversGrid(column, width)) return std::nullopt;
    return column;
  };
  const auto onMove = [columnOf, onMove = handlers.onMove, onLeave = handlers.onLeave](
                          const ui::DragDetails& drag, const ui::Rect&) {
    const std::optional<int> column = columnOf(drag);
    if (column && onMove) onMove(*column, drag.payload);
    // Beside the grid the block in hand shows nothing, as off the target.
    if (!column && onLeave) onLeave();
  };
  const auto onAccept = [columnOf, onDrop = handlers.onDrop](const ui::DragDetails& drag) {
    if (onDrop && columnOf(drag)) onDrop(drag.payload);
  };
  const auto onLeave = [onLeave = handlers.onLeave](int) {
    if (onLeave) onLeave();
  };

  ui::WidgetPtr gridBox = ui::stack({ui::positioned({.left = layout.gridLeft - targetLeft,
                                                     .top = 0,
                                                     .width = gridWidth,
                                                     .height = layout.area.height},
                                                    grid(layout, state))});
  ui::WidgetPtr target = ui::keyed(
      "tower-drop", ui::dragTarget({.onAccept = onAccept, .onMove = onMove, .onLeave = onLeave},
                                   std::move(gridBox)));
  return ui::stack({ui::positioned({.left = targetLeft,
                                    .top = 0,
                                    .width = std::max(0.f, targetRight - targetLeft),
                                    .height = layout.area.height},
                                   std::move(target)),
                    ui::positionedFill(particlesPainter(emitter))});
}

ui::WidgetPtr groundStrip(const TowerLayout& layout) {
  const float width = layout.ground.width, tile = layout.groundTile;
  const int count = tile > 0 ? std::max(1, static_cast<int>(std::ceil(width / tile))) : 1;
  ui::Children tiles;
  for (int i = 0; i < count; ++i) {
    tiles.add(
        ui::image(kGroundPicture,
                  {.width = width / float(count), .height = tile, .fit = ui::ImageFit::fill}));
  }
  return ui::keyed("tower-ground",
                   ui::row(std::move(tiles), {.main = ui::MainAxisAlignment::center}));
}

}  // namespace qm

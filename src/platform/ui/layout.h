#pragma once

#include <optional>

#include "platform/ui/widget.h"

namespace qm::ui {

enum class MainAxisAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class CrossAxisAlignment { start, end, center, stretch };
// max: take all the room the parent allows on the main axis; min: only what the children need.
enum class MainAxisSize { max, min };

struct FlexOptions {
  MainAxisAlignment main = MainAxisAlignment::start;
  CrossAxisAlignment cross = CrossAxisAlignment::center;
  MainAxisSize size = MainAxisSize::max;
  float spacing = 0;  // between neighbouring children
};

// Children top to bottom. Expanded/Spacer children share the height left over.
WidgetPtr column(Children children, FlexOptions options = {});
// Children left to right. Expanded/Spacer children share the width left over.
WidgetPtr row(Children children, FlexOptions options = {});
// Inside a row or column: takes `flex` shares of the leftover main-axis room, tightly.
WidgetPtr expanded(WidgetPtr child, int flex = 1);
// Inside a row or column: empty room taking `flex` shares of what is left.
WidgetPtr spacer(int flex = 1);

// loose: non-positioned children may be smaller than the stack; expand: they fill it.
enum class StackFit { loose, expand };
struct StackOptions {
  Alignment alignment = Alignment::topLeft();  // where non-positioned children sit
  StackFit fit = StackFit::loose;
};
// Children on top of each other, later ones on top. The stack is as big as its largest
// non-positioned child (or as big as allowed when all children are positioned).
WidgetPtr stack(Children children, StackOptions options = {});

// Edges and sizes of a child inside a stack; unset values are free.
struct Positioned {
  std::optional<float> left{}, top{}, right{}, bottom{}, width{}, height{};
};
// Inside a stack: places the child by its edges/size relative to the stack.
WidgetPtr positioned(Positioned where, WidgetPtr child);
// Inside a stack: fills the whole stack.
WidgetPtr positionedFill(WidgetPtr child);

struct AlignOptions {
  Alignment alignment = Alignment::center();
  std::optional<float> widthFactor{};  // size = child size × factor instead of all the room
  std::optional<float> heightFactor{};
};
// Takes all the room allowed (where bounded) and puts the loosely laid out child at `alignment`.
WidgetPtr align(Alignment alignment, WidgetPtr child);
WidgetPtr align(AlignOptions options, WidgetPtr child);
// align(Alignment::center(), child).
WidgetPtr center(WidgetPtr child);

// Empty space around the child.
WidgetPtr padding(EdgeInsets insets, WidgetPtr child);

struct SizedBoxOptions {
  std::optional<float> width{};   // kInfinity means "as wide as allowed"
  std::optional<float> height{};  // kInfinity means "as tall as allowed"
};
// A box of the given size (within what the parent allows); the child is forced to that size.
WidgetPtr sizedBox(SizedBoxOptions size, WidgetPtr child = nullptr);
// A box as big as the parent allows.
WidgetPtr sizedBoxExpand(WidgetPtr child = nullptr);

struct BoxLimits {
  float minWidth = 0;
  float maxWidth = kInfinity;
  float minHeight = 0;
  float maxHeight = kInfinity;
};
// Adds limits to those of the parent (for example a maximum width of 500).
WidgetPtr constrainedBox(BoxLimits limits, WidgetPtr child);

// A box of width / height = ratio, as large as the constraints allow.
WidgetPtr aspectRatio(float ratio, WidgetPtr child);

struct FractionOptions {
  std::optional<float> widthFactor{};   // of the maximum width allowed; unset: the child's choice
  std::optional<float> heightFactor{};  // of the maximum height allowed
  Alignment alignment = Alignment::center();
};
// Sizes the child to a fraction of the room allowed and aligns it in all of that room.
WidgetPtr fractionallySizedBox(FractionOptions options, WidgetPtr child);

enum class WrapAlignment { start, end, center };
struct WrapOptions {
  float spacing = 0;     // between children of a run
  float runSpacing = 0;  // between runs
  WrapAlignment alignment = WrapAlignment::start;
};
// Children left to right, continuing on a new run below when the width is used up.
WidgetPtr wrap(Children children, WrapOptions options = {});

struct GridOptions {
  int columns = 1;
  float childAspectRatio = 1;         // cell width / height, unless itemHeight is given
  std::optional<float> itemHeight{};  // a fixed cell height
  float spacing = 0;                  // between columns
  float runSpacing = 0;               // between rows
};
// Cells of equal size filled row by row; its height is that of all its rows. Needs a bounded width.
WidgetPtr grid(Children children, GridOptions options);

}  // namespace qm::ui

/*
 * These widgets size and place their children, and the functions at the end are the only way to
 * build them from outside, since the classes sit in an unnamed namespace. Constraints go down and
 * sizes come back up: performLayout() hands each child its limits, reads the size it returns,
 * settles its own size within the parent's constraints and, where the child may sit away from the
 * corner, sets its offset. A row or column and a stack also look for marker children, made by
 * expanded(), spacer() and positioned(), and treat them differently. That works by the child's
 * concrete type, so a marker must be a direct child.
 */
#include "platform/ui/layout.h"

#include <cmath>

#include "platform/ui/widgets_internal.h"

namespace qm::ui {

namespace {

// ---- Flex (row and column) ----

class ExpandedWidget final : public SingleChildWidget {
 public:
  ExpandedWidget(WidgetPtr child, int flex) : SingleChildWidget(std::move(child)), flex_(flex) {
    // The flex values are summed into the divisor of the shares. A lone child with flex 0 would
    // leave that sum at 0, the second pass would be skipped and the child would never be laid out.
    assert(flex > 0 && "expanded: flex must be positive");
  }
  std::string_view typeName() const override { return child_ ? "Expanded" : "Spacer"; }
  int flex() const { return flex_; }

 private:
  int flex_;
};

enum class Axis { horizontal, vertical };

// Rows and columns share one algorithm, written in terms of a main axis (along the children) and a
// cross axis. Only the small lambdas and the final return turn these back into width and height.
class FlexWidget final : public MultiChildWidget {
 public:
  FlexWidget(Axis axis, Children children, FlexOptions options)
      : MultiChildWidget(std::move(children)), axis_(axis), options_(options) {}
  std::string_view typeName() const override { return axis_ == Axis::vertical ? "Column" : "Row"; }

 protected:
  Size performLayout(const Constraints& c) override {
    const bool vertical = axis_ == Axis::vertical;
    const float maxMain = vertical ? c.maxHeight : c.maxWidth;
    const float minMain = vertical ? c.minHeight : c.minWidth;
    const float maxCross = vertical ? c.maxWidth : c.maxHeight;
    const float minCross = vertical ? c.minWidth : c.minHeight;
    const bool stretch = options_.cross == CrossAxisAlignment::stretch;
    // Stretching uses the cross maximum as the minimum too, so without a bound the children would
    // be told to be infinitely large.
    assert((!stretch || maxCross < kInfinity) &&
           "a stretched row or column needs a bounded cross axis");
    auto mainOf = [vertical](Size s) { return vertical ? s.height : s.width; };
    auto crossOf = [vertical](Size s) { return vertical ? s.width : s.height; };
    // Constraints take the width limits before the height limits, so a column has to swap the
    // pairs.
    auto make = [vertical](float minM, float maxM, float minC, float maxC) {
      return vertical ? Constraints{minC, maxC, minM, maxM} : Constraints{minM, maxM, minC, maxC};
    };
    const float crossMin = stretch ? maxCross : 0;
    // The empty case is apart because size() is unsigned: 0 - 1 would wrap to a huge number of
    // gaps.
    const float gaps = children_.empty() ? 0 : options_.spacing * float(children_.size() - 1);

    // Pass 1: children without flex take what they need along the main axis.
    float used = gaps;
    float crossSize = 0;
    int totalFlex = 0;
    for (auto& child : children_) {
      if (auto* e = dynamic_cast<ExpandedWidget*>(child.get())) {
        totalFlex += e->flex();
        continue;
      }
      // The main axis is unbounded here, so a child without flex is never squeezed to fit. If
      // these children together are longer than the room, they run past the end.
      const Size s = child->layout(make(0, kInfinity, crossMin, maxCross));
      used += mainOf(s);
      crossSize = std::max(crossSize, crossOf(s));
    }

    // Pass 2: flexible children share what is left, tightly.
    if (totalFlex > 0) {
      assert(
          maxMain < kInfinity &&
          "expanded/spacer inside a row or column that has unbounded room (e.g. in a scroll view)");
      // When the gaps and the children without flex already fill the room, this is 0 and the
      // flexible children get no length rather than a negative one.
      const float free = std::max(0.f, maxMain - used);
      for (auto& child : children_) {
        auto* e = dynamic_cast<ExpandedWidget*>(child.get());
        if (!e) continue;
        // With 300 of room, 100 of it used, and flex values 1 and 3, the free 200 splits into 50
        // and 150. `free` and `totalFlex` stay fixed during the loop, so the order of the children
        // doesn't change their shares.
        const float share = free * float(e->flex()) / float(totalFlex);
        const Size s = child->layout(make(share, share, crossMin, maxCross));
        used += mainOf(s);
        crossSize = std::max(crossSize, crossOf(s));
      }
    }

    // Pass 3: this widget's own size.
    float mainSize = used;
    if (options_.size == MainAxisSize::max && maxMain < kInfinity) mainSize = maxMain;
    // std::clamp needs its upper bound to be no less than its lower one, hence the inner max. The
    // result can be smaller than `used`, in which case the content overflows.
    mainSize = std::clamp(mainSize, minMain, std::max(minMain, maxMain));
    crossSize = stretch ? maxCross : std::clamp(crossSize, minCross, std::max(minCross, maxCross));

    // Pass 4: placement along both axes.
    const float free = std::max(0.f, mainSize - used);
    const std::size_t n = children_.size();
    float lead = 0, between = options_.spacing;
    // Spare room is added to the requested spacing, not put in its place. With 60 free, three
    // children and a spacing of 10, spaceBetween gives gaps of 40 and no lead, spaceAround a lead
    // of 10 and gaps of 30, and spaceEvenly a lead of 15 and gaps of 25.
    switch (options_.main) {
      case MainAxisAlignment::start:
        break;
      case MainAxisAlignment::end:
        lead = free;
        break;
      case MainAxisAlignment::center:
        lead = free / 2;
        break;
      case MainAxisAlignment::spaceBetween:
        // A single child has no gap to widen, so it stays at the start, and the division by zero
        // is avoided.
        between += n > 1 ? free / float(n - 1) : 0;
        break;
      case MainAxisAlignment::spaceAround:
        lead = n ? free / float(n) / 2 : 0;
        between += n ? free / float(n) : 0;
        break;
      case MainAxisAlignment::spaceEvenly:
        lead = free / float(n + 1);
        between += free / float(n + 1);
        break;
    }
    float pos = lead;
    for (auto& child : children_) {
      const Size s = child->size();
      float cross = 0;
      switch (options_.cross) {
        case CrossAxisAlignment::start:
        // A stretched child was laid out with the full cross size as its minimum and maximum, so
        // it starts at 0 like a start-aligned one.
        case CrossAxisAlignment::stretch:
          break;
        case CrossAxisAlignment::end:
          cross = crossSize - crossOf(s);
          break;
        case CrossAxisAlignment::center:
          cross = (crossSize - crossOf(s)) / 2;
          break;
      }
      setOffset(*child, vertical ? Point{cross, pos} : Point{pos, cross});
      pos += mainOf(s) + between;
    }
    return vertical ? Size{crossSize, mainSize} : Size{mainSize, crossSize};
  }

 private:
  Axis axis_;
  FlexOptions options_;
};

// ---- Stack ----

class PositionedWidget final : public SingleChildWidget {
 public:
  PositionedWidget(Positioned where, WidgetPtr child)
      : SingleChildWidget(std::move(child)), where_(where) {}
  std::string_view typeName() const override { return "Positioned"; }
  bool coversOpaque(const Rect& area) const override { return anyChildCovers(area); }
  const Positioned& where() const { return where_; }

 private:
  Positioned where_;
};

// Children that are not positioned decide the size, and positioned ones are fitted to it
// afterwards. A positioned child therefore never makes the stack grow.
class StackWidget final : public MultiChildWidget {
 public:
  StackWidget(Children children, StackOptions options)
      : MultiChildWidget(std::move(children)), options_(options) {}
  std::string_view typeName() const override { return "Stack"; }
  bool coversOpaque(const Rect& area) const override { return anyChildCovers(area); }

 protected:
  Size performLayout(const Constraints& c) override {
    // Pass 1: children in the flow decide the stack's size.
    const Constraints inner =
        options_.fit == StackFit::expand ? Constraints::tight(c.biggest()) : c.loosen();
    bool anyFlow = false;
    Size size;
    for (auto& child : children_) {
      // Its edges are measured from the stack's final size, which isn't known until this loop has
      // ended.
      if (dynamic_cast<PositionedWidget*>(child.get())) continue;
      const Size s = child->layout(inner);
      anyFlow = true;
      size.width = std::max(size.width, s.width);
      size.height = std::max(size.height, s.height);
    }
    // With no children, or only positioned ones, there is nothing to measure, so the stack takes
    // the biggest size it may have.
    size = anyFlow ? c.constrain(size) : c.biggest();

    // Pass 2: positioned children from their edges; pass 3: everyone's offset.
    for (auto& child : children_) {
      auto* p = dynamic_cast<PositionedWidget*>(child.get());
      if (!p) {
        // Offsets wait for this second loop because alignment needs the final size, which a later,
        // larger sibling may have set.
        setOffset(*child, options_.alignment.offset(size, child->size()));
        continue;
      }
      const Positioned& w = p->where();
      Constraints cc;
      // Two opposite edges fix the extent and win over an explicit width: in a stack 200 wide,
      // left 20 and right 30 give 150. Edges that overlap give 0, not a negative width. The
      // vertical axis follows the same rules.
      if (w.left && w.right)
        cc.minWidth = cc.maxWidth = std::max(0.f, size.width - *w.left - *w.right);
      else if (w.width)
        cc.minWidth = cc.maxWidth = *w.width;
      if (w.top && w.bottom)
        cc.minHeight = cc.maxHeight = std::max(0.f, size.height - *w.top - *w.bottom);
      else if (w.height)
        cc.minHeight = cc.maxHeight = *w.height;
      const Size s = child->layout(cc);
      // The stack's alignment is the fallback on each axis that names no edge. Left wins over
      // right and top over bottom; with right 10 alone, a child 50 wide in a stack of 200 lands at
      // x = 140.
      Point o = options_.alignment.offset(size, s);
      if (w.left)
        o.x = *w.left;
      else if (w.right)
        o.x = size.width - *w.right - s.width;
      if (w.top)
        o.y = *w.top;
      else if (w.bottom)
        o.y = size.height - *w.bottom - s.height;
      setOffset(*child, o);
    }
    return size;
  }

 private:
  StackOptions options_;
};

// ---- Single-child boxes ----

class AlignWidget final : public SingleChildWidget {
 public:
  AlignWidget(AlignOptions options, WidgetPtr child)
      : SingleChildWidget(std::move(child)), options_(options) {}
  std::string_view typeName() const override { return "Align"; }

 protected:
  Size performLayout(const Constraints& c) override {
    // Loosened, so that the child may be smaller than the box; under the parent's minimum there
    // might be no room left to align it in.
    const Size childSize = child_ ? child_->layout(c.loosen()) : Size{};
    // On each axis a factor scales the child's size (40 wide with 1.5 asks for 60). Without one
    // the box fills a bounded axis and wraps the child on an unbounded one.
    Size size{options_.widthFactor ? childSize.width * *options_.widthFactor
                                   : (c.hasBoundedWidth() ? c.maxWidth : childSize.width),
              options_.heightFactor ? childSize.height * *options_.heightFactor
                                    : (c.hasBoundedHeight() ? c.maxHeight : childSize.height)};
    // The parent has the last word: under tight constraints a factor changes nothing.
    size = c.constrain(size);
    if (child_) setOffset(*child_, options_.alignment.offset(size, childSize));
    return size;
  }

 private:
  AlignOptions options_;
};

class PaddingWidget final : public SingleChildWidget {
 public:
  PaddingWidget(EdgeInsets insets, WidgetPtr child)
      : SingleChildWidget(std::move(child)), insets_(insets) {}
  std::string_view typeName() const override { return "Padding"; }

 protected:
  Size performLayout(const Constraints& c) override {
    Size inner;
    if (child_) {
      inner = child_->layout(c.deflate(insets_));
      setOffset(*child_, {insets_.left, insets_.top});
    }
    // The insets are added back around the child's size: a child of 80 by 20 with 10 on each side
    // asks for 100 by 40. Without a child the insets alone make up the size.
    return c.constrain({inner.width + insets_.horizontal(), inner.height + insets_.vertical()});
  }

 private:
  EdgeInsets insets_;
};

class ConstrainedWidget final : public SingleChildWidget {
 public:
  // The name is kept as a view, so its characters must outlive the widget. The callers below pass
  // string literals.
  ConstrainedWidget(std::string_view name, Constraints extra, WidgetPtr child)
      : SingleChildWidget(std::move(child)), name_(name), extra_(extra) {}
  std::string_view typeName() const override { return name_; }

 protected:
  Size performLayout(const Constraints& c) override {
    // The widget's own limits are first fitted into the parent's, so they can't break what the
    // parent demands.
    const Constraints inner = extra_.enforce(c);
    // Without a child the box shrinks to the smallest size the combined limits allow, which for a
    // fixed width or height is that value.
    if (!child_) return inner.constrain({0, 0});
    return child_->layout(inner);
  }

 private:
  std::string_view name_;
  Constraints extra_;
};

class AspectRatioWidget final : public SingleChildWidget {
 public:
  AspectRatioWidget(float ratio, WidgetPtr child)
      : SingleChildWidget(std::move(child)), ratio_(ratio) {
    assert(ratio > 0 && "aspectRatio: the ratio must be positive");
  }
  std::string_view typeName() const override { return "AspectRatio"; }

 protected:
  Size performLayout(const Constraints& c) override {
    // Width leads, and height leads only when the width is unbounded. With both unbounded the
    // result is infinite, which the assert catches.
    float w = c.hasBoundedWidth() ? c.maxWidth : c.maxHeight * ratio_;
    assert(std::isfinite(w) && "aspectRatio needs a bounded width or height");
    float h = w / ratio_;
    // If the height doesn't fit, the size is worked out again from the height: ratio 2 in 400 by
    // 100 first gives 400 by 200, then 200 by 100.
    if (h > c.maxHeight) {
      h = c.maxHeight;
      w = h * ratio_;
    }
    // The parent's minimums can still stretch the result, so the ratio holds only where the
    // constraints leave room for it.
    const Size s = c.constrain({w, h});
    if (child_) child_->layout(Constraints::tight(s));
    return s;
  }

 private:
  float ratio_;
};

class FractionWidget final : public SingleChildWidget {
 public:
  FractionWidget(FractionOptions options, WidgetPtr child)
      : SingleChildWidget(std::move(child)), options_(options) {}
  std::string_view typeName() const override { return "FractionallySizedBox"; }

 protected:
  Size performLayout(const Constraints& c) override {
    Constraints inner = c.loosen();
    if (options_.widthFactor) {
      assert(c.hasBoundedWidth() && "fractionallySizedBox: a width factor needs a bounded width");
      // The child gets exactly this fraction of the available width, 150 for 0.5 of 300. A factor
      // above 1 makes it larger than the box around it.
      inner.minWidth = inner.maxWidth = c.maxWidth * *options_.widthFactor;
    }
    if (options_.heightFactor) {
      assert(c.hasBoundedHeight() &&
             "fractionallySizedBox: a height factor needs a bounded height");
      inner.minHeight = inner.maxHeight = c.maxHeight * *options_.heightFactor;
    }
    const Size childSize = child_ ? child_->layout(inner) : Size{inner.minWidth, inner.minHeight};
    // The box itself fills each bounded axis whatever the factor is; the fraction applies to the
    // child, which is then aligned inside.
    const Size size = c.constrain({c.hasBoundedWidth() ? c.maxWidth : childSize.width,
                                   c.hasBoundedHeight() ? c.maxHeight : childSize.height});
    if (child_) setOffset(*child_, options_.alignment.offset(size, childSize));
    return size;
  }

 private:
  FractionOptions options_;
};

}  // namespace

WidgetPtr column(Children children, FlexOptions options) {
  return std::make_unique<FlexWidget>(Axis::vertical, std::move(children), options);
}
WidgetPtr row(Children children, FlexOptions options) {
  return std::make_unique<FlexWidget>(Axis::horizontal, std::move(children), options);
}
WidgetPtr expanded(WidgetPtr child, int flex) {
  assert(child && "expanded: no child (use spacer for empty room)");
  return std::make_unique<ExpandedWidget>(std::move(child), flex);
}
WidgetPtr spacer(int flex) {
  // The empty box stands in for a child, so that empty room takes its flex share by the same path
  // as an expanded widget.
  return std::make_unique<ExpandedWidget>(sizedBox({}), flex);
}

WidgetPtr stack(Children children, StackOptions options) {
  return std::make_unique<StackWidget>(std::move(children), options);
}
WidgetPtr positioned(Positioned where, WidgetPtr child) {
  return std::make_unique<PositionedWidget>(where, std::move(child));
}
WidgetPtr positionedFill(WidgetPtr child) {
  // All four edges at 0 give the child exactly the stack's size, without any say in what that size
  // is.
  return positioned({.left = 0, .top = 0, .right = 0, .bottom = 0}, std::move(child));
}

WidgetPtr align(Alignment alignment, WidgetPtr child) {
  return std::make_unique<AlignWidget>(AlignOptions{.alignment = alignment}, std::move(child));
}
WidgetPtr align(AlignOptions options, WidgetPtr child) {
  return std::make_unique<AlignWidget>(options, std::move(child));
}
WidgetPtr center(WidgetPtr child) {
  return align(Alignment::center(), std::move(child));
}

WidgetPtr padding(EdgeInsets insets, WidgetPtr child) {
  return std::make_unique<PaddingWidget>(insets, std::move(child));
}

WidgetPtr sizedBox(SizedBoxOptions size, WidgetPtr child) {
  Constraints extra;
  // Equal minimum and maximum fix an axis. An axis without a request keeps the default limits.
  if (size.width) {
    extra.minWidth = *size.width;
    extra.maxWidth = *size.width;
  }
  if (size.height) {
    extra.minHeight = *size.height;
    extra.maxHeight = *size.height;
  }
  // "As big as allowed" for an infinite request: enforce() clamps it to the parent's maximum.
  return std::make_unique<ConstrainedWidget>("SizedBox", extra, std::move(child));
}
WidgetPtr sizedBoxExpand(WidgetPtr child) {
  return sizedBox({.width = kInfinity, .height = kInfinity}, std::move(child));
}

WidgetPtr constrainedBox(BoxLimits limits, WidgetPtr child) {
  return std::make_unique<ConstrainedWidget>(
      "ConstrainedBox",
      Constraints{limits.minWidth, limits.maxWidth, limits.minHeight, limits.maxHeight},
      std::move(child));
}

WidgetPtr aspectRatio(float ratio, WidgetPtr child) {
  return std::make_unique<AspectRatioWidget>(ratio, std::move(child));
}

WidgetPtr fractionallySizedBox(FractionOptions options, WidgetPtr child) {
  return std::make_unique<FractionWidget>(options, std::move(child));
}

}  // namespace qm::ui

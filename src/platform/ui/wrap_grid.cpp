// Wrap and grid: children laid out in runs that break onto new lines, and in a fixed grid.

#include <algorithm>
#include <cmath>

#include "platform/ui/layout.h"
#include "platform/ui/widgets_internal.h"

namespace qm::ui {

namespace {

// Runs are kept as index ranges into children_, so placing needs no second layout: pass 3 reads
// the sizes that pass 1 left in the children.
class WrapWidget final : public MultiChildWidget {
 public:
  WrapWidget(Children children, WrapOptions options)
      : MultiChildWidget(std::move(children)), options_(options) {}
  std::string_view typeName() const override { return "Wrap"; }

 protected:
  Size performLayout(const Constraints& c) override {
    struct Run {
      std::size_t first = 0, count = 0;
      float width = 0, height = 0;
    };
    // Pass 1: measure children loosely and break them into runs.
    std::vector<Run> runs;
    // An infinite limit is not exceeded by any finite sum, so everything then stays in one run.
    const float limit = c.maxWidth;
    for (std::size_t i = 0; i < children_.size(); ++i) {
      const Size s = children_[i]->layout(Constraints{0, limit, 0, kInfinity});
      // Breaks before the child that would pass the limit. With limit 100, spacing 10 and widths
      // 40, 40 and 30, the second child makes 90 and stays; the third would make 130 and opens a
      // new run.
      if (runs.empty() ||
          (runs.back().count > 0 && runs.back().width + options_.spacing + s.width > limit)) {
        runs.push_back({i, 0, 0, 0});
      }
      Run& r = runs.back();
      r.width += (r.count ? options_.spacing : 0) + s.width;
      r.height = std::max(r.height, s.height);
      ++r.count;
    }
    // Pass 2: own size.
    float width = 0, height = 0;
    for (const Run& r : runs) width = std::max(width, r.width);
    for (std::size_t i = 0; i < runs.size(); ++i)
      height += runs[i].height + (i ? options_.runSpacing : 0);
    const Size size = c.constrain({width, height});
    // Pass 3: place runs.
    float y = 0;
    for (const Run& r : runs) {
      float x = 0;
      // Measured against the constrained width, not the widest run, so a minimum width from the
      // parent also leaves room to centre or end-align.
      const float free = size.width - r.width;
      if (options_.alignment == WrapAlignment::center) x = free / 2;
      if (options_.alignment == WrapAlignment::end) x = free;
      for (std::size_t i = r.first; i < r.first + r.count; ++i) {
        setOffset(*children_[i], {x, y});
        x += children_[i]->size().width + options_.spacing;
      }
      y += r.height + options_.runSpacing;
    }
    return size;
  }

 private:
  WrapOptions options_;
};

class GridWidget final : public MultiChildWidget {
 public:
  GridWidget(Children children, GridOptions options)
      : MultiChildWidget(std::move(children)), options_(options) {
    assert(options.columns >= 1 && "grid: at least one column");
    assert((options.itemHeight || options.childAspectRatio > 0) &&
           "grid: aspect ratio must be positive");
  }
  std::string_view typeName() const override { return "Grid"; }

 protected:
  Size performLayout(const Constraints& c) override {
    assert(c.hasBoundedWidth() && "grid needs a bounded width");
    const int cols = options_.columns;
    // For width 320, 3 columns and spacing 10 this is (320 - 20) / 3 = 100. The clamp prevents a
    // negative width when the gaps alone are wider than the grid.
    const float cellW =
        std::max(0.f, (c.maxWidth - options_.spacing * float(cols - 1)) / float(cols));
    // A given itemHeight wins over the ratio, which is width over height: a cell 100 wide at ratio
    // 2 is 50 high.
    const float cellH =
        options_.itemHeight ? *options_.itemHeight : cellW / options_.childAspectRatio;
    // Rounds up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows, and no children take 0.
    const std::size_t rows = (children_.size() + std::size_t(cols) - 1) / std::size_t(cols);
    for (std::size_t i = 0; i < children_.size(); ++i) {
      children_[i]->layout(Constraints::tight({cellW, cellH}));
      const float col = float(i % std::size_t(cols)), rowIndex = float(i / std::size_t(cols));
      setOffset(*children_[i],
                {col * (cellW + options_.spacing), rowIndex * (cellH + options_.runSpacing)});
    }
    // rows is unsigned, so without the test an empty grid would wrap rows - 1 to a huge number.
    const float height = rows ? float(rows) * cellH + float(rows - 1) * options_.runSpacing : 0;
    return c.constrain({c.maxWidth, height});
  }

 private:
  GridOptions options_;
};

}  // namespace

WidgetPtr wrap(Children children, WrapOptions options) {
  return std::make_unique<WrapWidget>(std::move(children), options);
}

WidgetPtr grid(Children children, GridOptions options) {
  return std::make_unique<GridWidget>(std::move(children), options);
}

}  // namespace qm::ui

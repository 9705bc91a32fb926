/*
 * Lets a callback draw straight onto the canvas in the widget's rectangle, beneath an optional
 * child.
 */
#include "platform/ui/paint.h"
#include "platform/ui/widgets_internal.h"

namespace qm::ui {

namespace {

class CustomPaintWidget final : public SingleChildWidget {
 public:
  CustomPaintWidget(CustomPaintOptions options, WidgetPtr child)
      : SingleChildWidget(std::move(child)), options_(std::move(options)) {}
  std::string_view typeName() const override { return "CustomPaint"; }
  HitTest hitBehavior() const override { return options_.behavior; }
  void paint(Canvas& canvas) const override {
    if (options_.painter) options_.painter(canvas, rect());
    SingleChildWidget::paint(canvas);
  }

 protected:
  Size performLayout(const Constraints& c) override {
    Constraints inner = c;
    // The wish is first held to the parent's limits, then made both minimum and maximum: 300 under
    // a maximum of 200 becomes exactly 200.
    if (options_.width) inner.minWidth = inner.maxWidth = c.constrainWidth(*options_.width);
    if (options_.height) inner.minHeight = inner.maxHeight = c.constrainHeight(*options_.height);
    if (child_) return child_->layout(inner);
    // Without a child there is nothing to measure, so an unset side takes all the room allowed.
    return inner.biggest();
  }

 private:
  CustomPaintOptions options_;
};

}  // namespace

WidgetPtr customPaint(CustomPaintOptions options, WidgetPtr child) {
  return std::make_unique<CustomPaintWidget>(std::move(options), std::move(child));
}

}  // namespace qm::ui

/*
 * Wraps a child to change how it is drawn, leaving its layout alone. Each widget pushes a state
 * onto the canvas, paints the child through the base class and pops the state again, so effects
 * nest and siblings painted later are unaffected. Scaling also overrides hit testing, so that
 * input matches the enlarged or shrunken picture.
 */
#include "platform/ui/effects.h"

#include "platform/ui/paint.h"
#include "platform/ui/widgets_internal.h"

namespace qm::ui {

namespace {

class OpacityWidget final : public SingleChildWidget {
 public:
  OpacityWidget(float opacity, WidgetPtr child)
      : SingleChildWidget(std::move(child)), opacity_(opacity) {}
  std::string_view typeName() const override { return "Opacity"; }
  void paint(Canvas& canvas) const override {
    // Returning before the push keeps the canvas stack balanced; zero and negative values both end
    // here.
    if (opacity_ <= 0) return;  // laid out and hit-testable, but nothing to draw
    canvas.pushOpacity(opacity_);
    SingleChildWidget::paint(canvas);
    canvas.popOpacity();
  }
  float opacity() const { return opacity_; }

 private:
  float opacity_;
};

class ScaleWidget final : public SingleChildWidget {
 public:
  ScaleWidget(float factor, WidgetPtr child)
      : SingleChildWidget(std::move(child)), factor_(factor) {
    // Hit testing divides by the factor, so zero has no inverse. The assert is gone in builds with
    // NDEBUG.
    assert(factor > 0 && "scale: the factor must be positive");
  }
  std::string_view typeName() const override { return "Scale"; }
  void paint(Canvas& canvas) const override {
    canvas.pushScale(factor_, rect().center());
    SingleChildWidget::paint(canvas);
    canvas.popScale();
  }
  bool hitTest(Point p, std::vector<const Widget*>& path) const override {
    // Map the point back into the unscaled box.
    const Point c = rect().center();
    // With the centre at x 50 and factor 2, a tap at 70 maps to 60, the place in the child that is
    // drawn under it.
    const Point inner{c.x + (p.x - c.x) / factor_, c.y + (p.y - c.y) / factor_};
    // The child alone decides, with no test against this widget's own box, so parts drawn beyond
    // that box by a factor above 1 can still be hit here.
    if (!child_ || !child_->hitTest(inner, path)) return false;
    // Added after the child's entries, so the path runs from the innermost widget outwards.
    path.push_back(this);
    return true;
  }

 private:
  float factor_;
};

class ClipWidget final : public SingleChildWidget {
 public:
  using SingleChildWidget::SingleChildWidget;
  std::string_view typeName() const override { return "ClipRect"; }
  void paint(Canvas& canvas) const override {
    // The clip covers this widget's own box and must be popped after the child, or it would cut
    // off whatever is painted next.
    canvas.pushClip(rect());
    SingleChildWidget::paint(canvas);
    canvas.popClip();
  }
};

}  // namespace

WidgetPtr opacity(float value, WidgetPtr child) {
  return std::make_unique<OpacityWidget>(value, std::move(child));
}
WidgetPtr scale(float factor, WidgetPtr child) {
  return std::make_unique<ScaleWidget>(factor, std::move(child));
}
WidgetPtr clipRect(WidgetPtr child) {
  return std::make_unique<ClipWidget>(std::move(child));
}

}  // namespace qm::ui

/*
 * Paints a fill and an outline around a child, and composes that box with alignment, padding, size
 * and margin. The container function wraps from the inside out, each step taking the widget made
 * so far, so the order of its steps decides which box lies inside which. Both container and
 * coloredBox reach the painting widget through decoratedBox.
 */
#include "platform/ui/decoration.h"

#include "platform/ui/layout.h"
#include "platform/ui/paint.h"
#include "platform/ui/widgets_internal.h"

namespace qm::ui {

namespace {

class DecoratedBoxWidget final : public SingleChildWidget {
 public:
  DecoratedBoxWidget(BoxDecoration decoration, WidgetPtr child)
      : SingleChildWidget(std::move(child)), decoration_(decoration) {}
  std::string_view typeName() const override { return "DecoratedBox"; }
  // A filled box catches taps like a card does; an outline alone lets them through to the child.
  HitTest hitBehavior() const override {
    return decoration_.color && decoration_.color->a > 0 ? HitTest::opaque : HitTest::deferToChild;
  }

  void paint(Canvas& canvas) const override {
    const Rect& r = rect();
    const bool circle = decoration_.shape == BoxShape::circle;
    // A circle uses the largest square centred in the rectangle: 100 by 60 gives radius 30 and a
    // 60 by 60 box that starts 20 from the left edge.
    const float radius = circle ? std::min(r.width, r.height) / 2 : decoration_.radius;
    const Rect box =
        circle ? Rect{r.center().x - radius, r.center().y - radius, 2 * radius, 2 * radius} : r;
    if (decoration_.color) {
      if (radius > 0)
        canvas.fillRoundedRect(box, radius, *decoration_.color);
      else
        canvas.fillRect(box, *decoration_.color);
    }
    // The child is painted between fill and outline, so a child that fills the box does not hide
    // the outline.
    SingleChildWidget::paint(canvas);
    if (decoration_.borderColor && decoration_.borderWidth > 0) {
      canvas.strokeRoundedRect(box, radius, decoration_.borderWidth, *decoration_.borderColor);
    }
  }

 protected:
  Size performLayout(const Constraints& c) override {
    if (!child_) return c.biggest();
    return child_->layout(c);
  }

 private:
  BoxDecoration decoration_;
};

}  // namespace

WidgetPtr decoratedBox(BoxDecoration decoration, WidgetPtr child) {
  return std::make_unique<DecoratedBoxWidget>(decoration, std::move(child));
}

WidgetPtr container(ContainerOptions o, WidgetPtr child) {
  WidgetPtr w = std::move(child);
  if (w && o.alignment) w = align(*o.alignment, std::move(w));
  if (o.padding.horizontal() > 0 || o.padding.vertical() > 0) w = padding(o.padding, std::move(w));
  // Only a colour calls for the decorated box; a radius, shape or border width alone adds nothing.
  const bool decorated = o.decoration.color || o.decoration.borderColor;
  if (decorated) {
    // Without a child and without a size, a decorated container fills the room it is given;
    // with a fixed size it takes that size.
    w = decoratedBox(o.decoration,
                     w ? std::move(w) : (o.width || o.height ? sizedBox({}) : nullptr));
  }
  // The size goes around padding and decoration but inside the margin: width 100 with a margin of
  // 5 on each side takes up 110.
  if (o.width || o.height) w = sizedBox({.width = o.width, .height = o.height}, std::move(w));
  // With no child and nothing set, w is still null here; the empty box gives the margin something
  // to wrap and the caller a widget.
  if (!w) w = sizedBox({});
  if (o.margin.horizontal() > 0 || o.margin.vertical() > 0) w = padding(o.margin, std::move(w));
  return w;
}

WidgetPtr coloredBox(Color color, WidgetPtr child) {
  return decoratedBox({.color = color}, std::move(child));
}

}  // namespace qm::ui

/*
 * Makes every kind of button from one widget. The text helpers build a label and pass it to
 * button(), which wraps it in a ButtonWidget with the callback and style. Layout sizes the button
 * around its child, attach and claimGestures offer the callback to the keyboard's focus and to
 * taps, and paint picks the look by kind. An empty callback means disabled, and the focus, hover,
 * press and dimming rules all follow from it.
 */
#include "platform/ui/buttons.h"

#include "platform/ui/build_scope.h"
#include "platform/ui/gesture_claim.h"
#include "platform/ui/layout.h"
#include "platform/ui/paint.h"
#include "platform/ui/text.h"
#include "platform/ui/widgets_internal.h"

namespace qm::ui {

namespace {

class ButtonWidget final : public SingleChildWidget {
 public:
  ButtonWidget(ButtonKind kind, WidgetPtr child, VoidCallback onPressed, ButtonStyle style)
      : SingleChildWidget(std::move(child)),
        kind_(kind),
        onPressed_(std::move(onPressed)),
        style_(std::move(style)) {}
  std::string_view typeName() const override { return "Button"; }
  HitTest hitBehavior() const override { return HitTest::opaque; }
  void attach(BuildScope& scope) override {
    // A disabled button is passed over by the keyboard's focus, but its children are attached all
    // the same.
    if (onPressed_) scope.focusable(*this, onPressed_);
    scope.attachChildren(*this);
  }

  void claimGestures(GestureClaim& claim) const override {
    // The first claim wins: a tap that is already claimed stays with its claimer.
    if (claim.tapClaimed) return;
    // A disabled button still swallows the tap, as a real one does.
    claim.tapClaimed = true;
    claim.onTap = onPressed_;
    claim.tapRect = rect();
    claim.tapPath = pathId();
  }

  void paint(Canvas& canvas) const override {
    if (kind_ == ButtonKind::pixel) {
      paintPixel(canvas);
      return;
    }
    const Theme& theme = canvas.theme();
    const Rect& r = rect();
    // Half the height gives fully rounded ends: a button 40 high gets a radius of 20.
    const float radius = style_.radius.value_or(r.height / 2);
    canvas.pushOpacity(style_.opacity);
    std::optional<Color> fill = style_.background;
    // Only these two kinds have a fill of their own; text and outlined buttons stay see-through
    // unless the style sets a background.
    if (!fill && kind_ == ButtonKind::elevated) fill = theme.surfaceHigh;
    if (!fill && kind_ == ButtonKind::filledTonal) fill = theme.tonal;
    if (kind_ == ButtonKind::elevated) {
      // The shadow is the button's shape moved down by 2, so it must be drawn before the fill,
      // which then leaves just a strip of it showing below.
      canvas.fillRoundedRect({r.x, r.y + 2, r.width, r.height}, radius,
                             Color{0, 0, 0}.withAlpha(0.35f));
    }
    if (fill) canvas.fillRoundedRect(r, radius, *fill);
    // Hover and press looks: a light veil over the whole button.
    const bool enabled = static_cast<bool>(onPressed_);
    // Pressed is tested first, so a button held under the pointer gets the stronger veil and not
    // both.
    if (enabled && canvas.pressedPath == pathId()) {
      canvas.fillRoundedRect(r, radius, colors::white.withAlpha(0.16f));
    } else if (enabled && canvas.pointer && r.contains(*canvas.pointer)) {
      canvas.fillRoundedRect(r, radius, colors::white.withAlpha(0.08f));
    }
    std::optional<Color> border = style_.border;
    if (!border && kind_ == ButtonKind::outlined) border = theme.outline;
    if (border) canvas.strokeRoundedRect(r, radius, style_.borderWidth, *border);
    // Fill and border are already drawn, so this dims the child alone. Each push needs its own
    // pop, the inner one first.
    if (!enabled) canvas.pushOpacity(0.38f);
    SingleChildWidget::paint(canvas);
    if (!enabled) canvas.popOpacity();
    canvas.popOpacity();
  }

 protected:
  // The block of a pixel-art button, drawn in whole art pixels of two logical pixels.
  void paintPixel(Canvas& canvas) const {
    constexpr float u = 2;
    const Rect& r = rect();
    const Color fill = style_.background.value_or(canvas.theme().tonal);
    const Color rim = style_.border.value_or(Color{0x1A, 0x11, 0x0F});
    // Without a highlight the top edge blends into the face; without a shadow the bottom edge and
    // the pressed face take the rim's colour.
    const Color light = style_.highlight.value_or(fill);
    const Color dark = style_.shadow.value_or(rim);
    const bool enabled = static_cast<bool>(onPressed_);
    const bool pressed = enabled && canvas.pressedPath == pathId();
    // Unlike the other kinds, a disabled pixel button fades as a whole, block and label together.
    canvas.pushOpacity(style_.opacity * (enabled ? 1.f : 0.5f));
    // The rim, its corners notched by one art pixel.
    canvas.fillRect({r.x + u, r.y, r.width - 2 * u, r.height}, rim);
    canvas.fillRect({r.x, r.y + u, r.width, r.height - 2 * u}, rim);
    const Rect face{r.x + u, r.y + u, r.width - 2 * u, r.height - 2 * u};
    canvas.fillRect(face, pressed ? dark : fill);
    if (!pressed) {
      canvas.fillRect({face.x, face.y, face.width, u}, light);
      canvas.fillRect({face.x, face.bottom() - 2 * u, face.width, 2 * u}, dark);
    }
    if (enabled && !pressed && canvas.pointer && r.contains(*canvas.pointer)) {
      canvas.fillRect(face, colors::white.withAlpha(0.12f));
    }
    // Pressed, the label sinks by an art pixel with the face.
    if (pressed) canvas.pushTransform({0, u}, 1);
    SingleChildWidget::paint(canvas);
    if (pressed) canvas.popTransform();
    canvas.popOpacity();
  }

  Size performLayout(const Constraints& c) override {
    const EdgeInsets pad = style_.padding.value_or(
        kind_ == ButtonKind::text ? EdgeInsets::symmetric(12, 8) : EdgeInsets::symmetric(24, 8));
    // The parent's minimum is dropped so that the child can take its natural size; a fixed width
    // or height can only tighten the maximum.
    Constraints inner = c.loosen();
    if (style_.width) inner.maxWidth = std::min(inner.maxWidth, *style_.width);
    if (style_.height) inner.maxHeight = std::min(inner.maxHeight, *style_.height);
    const Size childSize = child_->layout(inner.deflate(pad));
    // The floors apply after the padding: with 48 of horizontal padding, a child 10 wide gives 58,
    // which is raised to 64.
    Size size{std::max(64.f, childSize.width + pad.horizontal()),
              std::max(style_.minHeight, childSize.height + pad.vertical())};
    // A fixed size replaces the floors, so a width of 30 beats the 64 above. The parent's
    // constraints come last and overrule both.
    if (style_.width) size.width = *style_.width;
    if (style_.height) size.height = *style_.height;
    size = c.constrain(size);
    // Centred in the final size, so room added by a floor or a fixed size is shared evenly around
    // the child.
    setOffset(*child_, Alignment::center().offset(size, childSize));
    return size;
  }

 private:
  ButtonKind kind_;
  VoidCallback onPressed_;
  ButtonStyle style_;
};

WidgetPtr label(ButtonKind kind, std::string text, const ButtonStyle& style) {
  std::optional<Color> color = style.foreground;
  // No canvas exists yet at this point, so the colour comes from a default Theme and not from the
  // host's. For the other kinds an unset colour is passed on unset.
  if (!color && kind == ButtonKind::elevated) color = Theme{}.primary;
  return qm::ui::text(std::move(text), {.family = style.fontFamily,
                                        .size = style.fontSize,
                                        .color = color,
                                        .align = TextAlign::center,
                                        .fit = TextFit::wrapOrShrink});
}

}  // namespace

WidgetPtr button(ButtonKind kind, WidgetPtr child, VoidCallback onPressed, ButtonStyle style) {
  assert(child && "button: no child");
  return std::make_unique<ButtonWidget>(kind, std::move(child), std::move(onPressed),
                                        std::move(style));
}

namespace {
// A button of `kind` whose child is its text label.
WidgetPtr labelledButton(ButtonKind kind, std::string text, VoidCallback onPressed,
                         ButtonStyle style) {
  // Built in a statement of its own because label() reads the style that the next line moves away;
  // as arguments of one call, their order would not be fixed.
  auto l = label(kind, std::move(text), style);
  return button(kind, std::move(l), std::move(onPressed), std::move(style));
}
}  // namespace

WidgetPtr textButton(std::string text, VoidCallback onPressed, ButtonStyle style) {
  return labelledButton(ButtonKind::text, std::move(text), std::move(onPressed), std::move(style));
}
WidgetPtr elevatedButton(std::string text, VoidCallback onPressed, ButtonStyle style) {
  return labelledButton(ButtonKind::elevated, std::move(text), std::move(onPressed),
                        std::move(style));
}
WidgetPtr outlinedButton(std::string text, VoidCallback onPressed, ButtonStyle style) {
  return labelledButton(ButtonKind::outlined, std::move(text), std::move(onPressed),
                        std::move(style));
}
WidgetPtr filledTonalButton(std::string text, VoidCallback onPressed, ButtonStyle style) {
  return labelledButton(ButtonKind::filledTonal, std::move(text), std::move(onPressed),
                        std::move(style));
}
WidgetPtr pixelButton(std::string text, VoidCallback onPressed, ButtonStyle style) {
  return labelledButton(ButtonKind::pixel, std::move(text), std::move(onPressed), std::move(style));
}

}  // namespace qm::ui

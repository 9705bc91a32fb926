#include "platform/ui/slider.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>

#include "platform/ui/build_scope.h"
#include "platform/ui/gesture_claim.h"
#include "platform/ui/paint.h"
#include "platform/ui/widgets_internal.h"

namespace qm::ui {

namespace {

// Drawn in whole art pixels of two logical pixels, as the pixel buttons are.
constexpr float u = 2;
constexpr float kHeight = 36;
constexpr float kThumbWidth = 10 * u;
constexpr float kThumbHeight = 16 * u;
constexpr float kGrooveHeight = 6 * u;
// Step marks closer than this would run together into a line.
constexpr float kMinMarkSpacing = 3 * u;

// Where the thumb's centre travels, in window coordinates: the box less half a thumb each end,
// so the thumb never hangs out of the box.
struct Track {
  float start = 0;
  float length = 0;
};

Track trackOf(const Rect& box) {
  return {box.x + kThumbWidth / 2, std::max(0.f, box.width - kThumbWidth)};
}

float fractionOf(int value, int min, int max) {
  return std::clamp(float(value - min) / float(max - min), 0.f, 1.f);
}

// The value of the step nearest to `x` on `track`.
int valueAt(float x, const Track& track, int min, int max, int step) {
  if (track.length <= 0) return min;
  const float f = std::clamp((x - track.start) / track.length, 0.f, 1.f);
  const int steps = int(std::lround(f * float(max - min) / float(step)));
  return std::min(max, min + steps * step);
}

// A frame of art pixels with its corners notched by one, filled with `rim`; returns the inside.
Rect notchedFrame(Canvas& canvas, const Rect& r, Color rim) {
  canvas.fillRect({r.x + u, r.y, r.width - 2 * u, r.height}, rim);
  canvas.fillRect({r.x, r.y + u, r.width, r.height - 2 * u}, rim);
  return {r.x + u, r.y + u, r.width - 2 * u, r.height - 2 * u};
}

class SliderWidget final : public Widget {
 public:
  explicit SliderWidget(SliderOptions options) : o_(std::move(options)) {
    assert(o_.min < o_.max && "slider: min must lie below max");
    assert(o_.step > 0 && "slider: the step must be positive");
  }
  std::string_view typeName() const override { return "Slider"; }
  HitTest hitBehavior() const override { return HitTest::opaque; }

  void attach(BuildScope& scope) override {
    if (!enabled()) return;
    scope.focusable(*this, {}, [o = o_](SDL_Keycode key) {
      int direction = 0;
      if (isAction(Action::focusLeft, key)) direction = -1;
      if (isAction(Action::focusRight, key)) direction = 1;
      if (direction == 0) return false;
      // At either end the key is still the slider's: the focus does not slip sideways.
      const int next = std::clamp(o.value + direction * o.step, o.min, o.max);
      if (next != o.value) {
        o.onChanged(next);
        if (o.onChangeEnd) o.onChangeEnd(next);
      }
      return true;
    });
  }

  void claimGestures(GestureClaim& claim) const override {
    if (!enabled()) {
      // A disabled slider still swallows a tap, as a disabled button does.
      if (!claim.tapClaimed) {
        claim.tapClaimed = true;
        claim.tapRect = rect();
        claim.tapPath = pathId();
      }
      return;
    }
    // One press: where the value stands now and who hears of it. The widget is rebuilt as the
    // value moves; the press outlives it.
    struct Press {
      SliderOptions o;
      Track track;
      void moveTo(float x) {
        const int v = valueAt(x, track, o.min, o.max, o.step);
        if (v == o.value) return;
        o.value = v;
        o.onChanged(v);
      }
      void end() const {
        if (o.onChangeEnd) o.onChangeEnd(o.value);
      }
    };
    auto press = std::make_shared<Press>(Press{o_, trackOf(rect())});
    if (!claim.pressClaimed) {
      claim.pressClaimed = true;
      claim.onPress = [press](Point p) { press->moveTo(p.x); };
    }
    if (!claim.tapClaimed) {
      claim.tapClaimed = true;
      claim.onTap = [press] { press->end(); };
      claim.tapRect = rect();
      claim.tapPath = pathId();
    }
    if (!claim.panClaimed) {
      claim.panClaimed = true;
      claim.onPanStart = nullptr;
      claim.onPanUpdate = [press](const PanUpdate& update) { press->moveTo(update.position.x); };
      claim.onPanEnd = [press] { press->end(); };
    }
  }

  void paint(Canvas& canvas) const override {
    const Theme& theme = canvas.theme();
    const SliderStyle& s = o_.style;
    const Color rim = s.rim.value_or(Color{0x1A, 0x11, 0x0F});
    const Color face = s.thumb.value_or(theme.tonal);
    const Color light = s.highlight.value_or(theme.outline);
    const Color dark = s.shadow.value_or(Color{0x2E, 0x20, 0x1C});
    const Color filled = s.filled.value_or(theme.primary);
    const bool on = enabled();
    const Rect& r = rect();
    const Track track = trackOf(r);
    const float thumbX =
        std::round(track.start + fractionOf(o_.value, o_.min, o_.max) * track.length);
    const float middle = std::round(r.y + r.height / 2);
    canvas.pushOpacity(on ? 1.f : 0.5f);

    // The groove: dark beyond the thumb, lit from its start up to the thumb.
    const Rect groove{r.x, middle - kGrooveHeight / 2, r.width, kGrooveHeight};
    const Rect inside = notchedFrame(canvas, groove, rim);
    canvas.fillRect(inside, dark);
    canvas.fillRect({inside.x, inside.y, std::max(0.f, thumbX - inside.x), inside.height}, filled);

    // A mark under the groove at every step, where they do not crowd.
    const int steps = (o_.max - o_.min) / o_.step;
    if (steps > 0 && track.length / float(steps) >= kMinMarkSpacing) {
      for (int i = 0; i <= steps; ++i) {
        const float x = std::round(track.start + track.length * float(i) / float(steps));
        canvas.fillRect({x - u / 2, groove.bottom() + u, u, u}, light);
      }
    }

    // The thumb: a small pixel button with a grip down its middle.
    const bool pressed = on && canvas.pressedPath == pathId();
    const Rect thumb{thumbX - kThumbWidth / 2, middle - kThumbHeight / 2, kThumbWidth,
                     kThumbHeight};
    const Rect thumbFace = notchedFrame(canvas, thumb, rim);
    canvas.fillRect(thumbFace, pressed ? dark : face);
    if (!pressed) {
      canvas.fillRect({thumbFace.x, thumbFace.y, thumbFace.width, u}, light);
      canvas.fillRect({thumbFace.x, thumbFace.bottom() - 2 * u, thumbFace.width, 2 * u}, dark);
    }
    canvas.fillRect({thumbX - u / 2, middle - 3 * u, u, 6 * u}, pressed ? face : dark);
    if (on && !pressed && canvas.pointer && r.contains(*canvas.pointer)) {
      canvas.fillRect(thumbFace, colors::white.withAlpha(0.12f));
    }
    canvas.popOpacity();
  }

 protected:
  Size performLayout(const Constraints& c) override { return c.constrain({o_.width, kHeight}); }

 private:
  bool enabled() const { return static_cast<bool>(o_.onChanged); }

  SliderOptions o_;
};

}  // namespace

WidgetPtr slider(SliderOptions options) {
  return std::make_unique<SliderWidget>(std::move(options));
}

}  // namespace qm::ui

#include "platform/ui/text.h"

#include <cmath>

#include "platform/ui/paint.h"
#include "platform/ui/resources.h"
#include "platform/ui/text_layout.h"

namespace qm::ui {

namespace {

class TextWidget final : public Widget {
 public:
  TextWidget(std::string content, TextStyle style)
      : content_(std::move(content)), style_(std::move(style)) {}
  std::string_view typeName() const override { return "Text"; }
  const std::string* textContent() const override { return &content_; }
  HitTest hitBehavior() const override { return HitTest::opaque; }
  bool overflows() const override { return overflows_; }

  void paint(Canvas& canvas) const override {
    const Theme& theme = canvas.theme();
    const Color color = style_.color.value_or(theme.textColor);
    const std::string& family = style_.family.empty() ? theme.fontFamily : style_.family;
    paintLines(canvas, lines_, family, pixelSize_, lineHeight_, rect(), style_.align, color);
  }

 protected:
  Size performLayout(const Constraints& c) override {
    Resources& res = currentResources();
    brokeWord_ = false;
    const std::string& family = style_.family.empty() ? currentTheme().fontFamily : style_.family;
    const float size =
        (style_.size > 0 ? style_.size : currentTheme().fontSize) * currentTheme().textScale;
    float maxWidth = c.maxWidth;
    if (style_.maxWidth) maxWidth = std::min(maxWidth, *style_.maxWidth);
    if (style_.fit == TextFit::scaleDown) {
      // Keep the lines whole; pick the largest whole pixel size whose lines fit both ways.
      pixelSize_ = int(std::lround(size));
      while (true) {
        lines_ = breakLines(res, family, pixelSize_, content_, kInfinity);
        lineHeight_ = res.lineHeight(family, pixelSize_);
        const Size s = measureLines(res, family, pixelSize_, lines_, lineHeight_);
        if (pixelSize_ <= 1 || (s.width <= maxWidth && s.height <= c.maxHeight)) break;
        const float ratio = std::min(maxWidth / s.width, c.maxHeight / s.height);
        pixelSize_ =
            std::max(1, std::min(pixelSize_ - 1, int(std::floor(float(pixelSize_) * ratio))));
      }
    } else if (style_.fit == TextFit::wrapOrShrink || style_.fit == TextFit::shrinkThenWrap) {
      pixelSize_ = int(std::lround(size));
      if (style_.fit == TextFit::shrinkThenWrap) {
        // One line, down to 65 % of the size asked for, before any wrapping.
        const int oneLineLeast = std::max(1, int(std::lround(size * 0.65f)));
        lines_ = breakLines(res, family, pixelSize_, content_, kInfinity);
        for (; pixelSize_ >= oneLineLeast; --pixelSize_) {
          lineHeight_ = res.lineHeight(family, pixelSize_);
          const Size s = measureLines(res, family, pixelSize_, lines_, lineHeight_);
          if (s.width <= maxWidth + 0.5f && s.height <= c.maxHeight + 0.5f) break;
        }
        if (pixelSize_ >= oneLineLeast) {
          const Size measured = measureLines(res, family, pixelSize_, lines_, lineHeight_);
          const Size given = c.constrain(measured);
          overflows_ = false;
          return given;
        }
        pixelSize_ = int(std::lround(size));
      }
      // The largest whole pixel size whose wrapped lines fit both ways with no word split, at
      // least 60 % of the size asked for (below it the type would not read; the text is then
      // cut as any other).
      const int least = std::max(1, int(std::lround(size * 0.6f)));
      while (true) {
        brokeWord_ = false;
        lineHeight_ = res.lineHeight(family, pixelSize_);
        lines_ = breakLines(res, family, pixelSize_, content_, maxWidth, &brokeWord_);
        const Size s = measureLines(res, family, pixelSize_, lines_, lineHeight_);
        const bool fits =
            !brokeWord_ && s.width <= maxWidth + 0.5f && s.height <= c.maxHeight + 0.5f;
        if (fits || pixelSize_ <= least) break;
        --pixelSize_;
      }
    } else if (style_.fit == TextFit::ellipsis) {
      pixelSize_ = int(std::lround(size));
      lineHeight_ = res.lineHeight(family, pixelSize_);
      lines_ = {ellipsized(res, family, pixelSize_, content_, maxWidth)};
    } else {
      pixelSize_ = int(std::lround(size));
      lineHeight_ = res.lineHeight(family, pixelSize_);
      lines_ = breakLines(res, family, pixelSize_, content_, maxWidth, &brokeWord_);
    }
    const Size measured = measureLines(res, family, pixelSize_, lines_, lineHeight_);
    const Size given = c.constrain(measured);
    // Half a pixel of rounding is no overflow. A word split across two lines is one too: the box
    // was too narrow for it.
    overflows_ =
        brokeWord_ || measured.width > given.width + 0.5f || measured.height > given.height + 0.5f;
    return given;
  }

 private:
  std::string content_;
  TextStyle style_;
  std::vector<std::string> lines_;
  int pixelSize_ = 14;
  float lineHeight_ = 0;
  bool overflows_ = false;
  bool brokeWord_ = false;
};

}  // namespace

WidgetPtr text(std::string content, TextStyle style) {
  return std::make_unique<TextWidget>(std::move(content), std::move(style));
}

}  // namespace qm::ui

/*
 * Assembles the standard dialog card and passes requests to open or close overlays on to the Host.
 * The show functions reach the Host through the build context, while a DialogHandle keeps a
 * pointer to it and an id, and asks it anew on each call. An alert is a column of optional parts,
 * sized to its natural width and then wrapped in the card.
 */
#include "platform/ui/dialog.h"

#include "platform/ui/decoration.h"
#include "platform/ui/host.h"
#include "platform/ui/layout.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "platform/ui/widgets_internal.h"

namespace qm::ui {

namespace {

// Sizes the child to its natural width (within what is allowed), then lays it out again tightly
// at that width, so that rows inside can push their contents to the right edge.
class IntrinsicWidthWidget final : public SingleChildWidget {
 public:
  using SingleChildWidget::SingleChildWidget;
  std::string_view typeName() const override { return "IntrinsicWidth"; }

 protected:
  Size performLayout(const Constraints& c) override {
    // The first pass is unbounded and only measures. A child is required, since it is used without
    // a null check.
    const float natural = child_->layout(Constraints{0, kInfinity, 0, kInfinity}).width;
    // With 200 to 500 allowed, a natural width of 150 becomes 200, 300 stays 300 and 700 becomes
    // 500.
    const float w = c.constrainWidth(natural);
    return child_->layout(Constraints{w, w, c.minHeight, c.maxHeight});
  }
};

}  // namespace

void DialogHandle::close() const {
  // A default-constructed handle has no host, so closing it does nothing and isOpen reports false.
  if (host_) host_->closeDialog(id_);
}

bool DialogHandle::isOpen() const {
  return host_ && host_->isDialogOpen(id_);
}

DialogHandle showDialog(BuildContext& context, DialogBuilder builder, Dismissible dismissible) {
  return context.host().showDialog(context, std::move(builder), dismissible);
}

DialogHandle showDialog(BuildContext& context, std::unique_ptr<Screen> content,
                        Dismissible dismissible) {
  return context.host().showDialog(context, std::move(content), dismissible);
}

void showSnackBar(BuildContext& context, std::string text) {
  context.host().showSnackBar(context, std::move(text));
}

WidgetPtr dialogCard(WidgetPtr child, float maxWidth) {
  // No build context is passed in, so the card colour comes from a default Theme.
  const Theme theme;
  // These limits lie outside the padding: of a maxWidth of 560, 512 are left for the content after
  // 24 on each side.
  return constrainedBox({.minWidth = 280, .maxWidth = maxWidth},
                        container({.padding = EdgeInsets::all(24),
                                   .decoration = {.color = theme.surfaceHigh, .radius = 28}},
                                  std::move(child)));
}

WidgetPtr alertDialog(AlertDialogOptions options) {
  Children actions;
  // Labels large enough to read and hit: the buttons stand at least 40 logical pixels high.
  for (auto& a : options.actions) {
    WidgetPtr button = textButton(a.label, a.onPressed, {.fontSize = 22});
    actions.add(a.key.empty() ? std::move(button) : keyed(a.key, std::move(button)));
  }
  Children body;
  if (!options.title.empty()) {
    body.add(text(options.title, {.size = 24, .fit = options.titleFit}));
  }
  // The gap belongs between title and content, so it is added only when both are there.
  if (!options.title.empty() && !options.content.empty()) body.add(sizedBox({.height = 16}));
  if (!options.content.empty()) body.add(text(options.content, {.size = 18}));
  if (actions.size() > 0) {
    body.add(sizedBox({.height = 24}));
    // The row takes the full width so that end alignment can push the buttons right; the tight
    // second pass of IntrinsicWidthWidget keeps that width down to what the dialog needs.
    body.add(row(std::move(actions),
                 {.main = MainAxisAlignment::end, .size = MainAxisSize::max, .spacing = 8}));
  }
  return dialogCard(
      std::make_unique<IntrinsicWidthWidget>(
          column(std::move(body), {.cross = CrossAxisAlignment::start, .size = MainAxisSize::min})),
      options.maxWidth);
}

}  // namespace qm::ui

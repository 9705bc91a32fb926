#pragma once

#include <string>

#include "platform/ui/screen.h"

namespace qm::ui {

// How a paged box looks: a filled, rounded box of a fixed size, its page centred in the room above
// one button ("Next", or "OK" on the last page).
struct PagedBoxStyle {
  // The box's key, for tests and the focus; its button is keyed <key>-next, or <key>-done on the
  // last page.
  std::string key;
  Color color = colors::brown;
  float width = 400;
  float height = 300;
  float radius = 24;
  float padding = 16;
  float gap = 12;           // between the page and its button
  std::string nextLabel{};  // "Next" when empty
  std::string doneLabel{};  // "OK" when empty
};

// A box of `pageCount()` pages read one after the other, as the game's tutorials are: "Next" turns
// the page, and the last page's button calls finish(). Subclasses give the pages and what finishing
// does; the page number is the box's own state and starts at 0.
class PagedBox : public Screen {
 public:
  explicit PagedBox(PagedBoxStyle style) : style_(std::move(style)) {}

  // The box, at most `style.width` wide.
  WidgetPtr build(BuildContext& context) override;
  // The page shown now, from 0.
  int page() const { return page_; }

 protected:
  virtual int pageCount() const = 0;
  // What page `page` (0 to pageCount() - 1) shows above its button.
  virtual WidgetPtr pageContent(int page) const = 0;
  // The last page's button. The box may be gone when it returns: touch nothing of it after
  // whatever closes it.
  virtual void finish() = 0;

 private:
  void next();

  PagedBoxStyle style_;
  int page_ = 0;
};

}  // namespace qm::ui

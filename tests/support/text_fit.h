#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/widget_tester.h"

// Whether every text on a tester's screen fits: the check behind the test of every screen in
// every language and the test of the largest text size.
namespace qm::text_fit {

inline void collect(const ui::Widget& root, std::set<const ui::Widget*>& into) {
  into.insert(&root);
  const_cast<ui::Widget&>(root).visitChildren([&into](ui::Widget& child) { collect(child, into); });
}

inline std::string rectText(const ui::Rect& r) {
  return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " +
         std::to_string(int(r.width)) + "x" + std::to_string(int(r.height));
}

// The widgets from `root` down to `target`, both included; empty when it is not below `root`.
inline bool chainTo(const ui::Widget& root, const ui::Widget* target,
                    std::vector<const ui::Widget*>& chain) {
  chain.push_back(&root);
  if (&root == target) return true;
  bool found = false;
  const_cast<ui::Widget&>(root).visitChildren([&](ui::Widget& child) {
    if (!found) found = chainTo(child, target, chain);
  });
  if (!found) chain.pop_back();
  return found;
}

// Whether `text` shows in `layer`: what a press at the middle of its box reaches is the text
// itself, or lies within no widget drawn over the text's whole box (a dialog or a panel laid over
// the screen covers what lies under it; two texts side by side in one column still overlap).
inline bool uncovered(const ui::Widget& layer, const ui::Widget* text) {
  const ui::Rect r = text->rect();
  std::vector<const ui::Widget*> ancestors;
  chainTo(layer, text, ancestors);
  std::vector<const ui::Widget*> path;
  layer.hitTest({r.x + r.width / 2, r.y + r.height / 2}, path);
  if (std::find(path.begin(), path.end(), text) != path.end()) return true;
  for (const ui::Widget* w : path) {
    if (std::find(ancestors.begin(), ancestors.end(), w) != ancestors.end()) continue;
    const ui::Rect o = w->rect();
    if (o.x <= r.x + 0.5f && o.y <= r.y + 0.5f && o.right() + 0.5f >= r.right() &&
        o.bottom() + 0.5f >= r.bottom())
      return false;
  }
  return true;
}

// What does not fit on the tester's screen now, one line each: a text cut by its box, a text
// leaving the window (unless a view scrolls it into sight), two texts of one layer that both show
// and overlap (a dialog over the screen is meant to cover its texts).
inline std::vector<std::string> textFitProblems(ui::WidgetTester& tester) {
  std::vector<std::string> problems;
  // Texts in a view that scrolls count only where the view shows them.
  std::map<const ui::Widget*, ui::Rect> scrolled;
  for (const char* type : {"ScrollView", "FocusInSight"}) {
    for (const ui::Widget* view : tester.findAll(ui::Finder::type(type))) {
      std::set<const ui::Widget*> inside;
      collect(*view, inside);
      for (const ui::Widget* w : inside) scrolled[w] = view->rect();
    }
  }
  const auto shown = [&scrolled](const ui::Widget* t) -> std::optional<ui::Rect> {
    const ui::Rect r = t->rect();
    auto it = scrolled.find(t);
    if (it == scrolled.end()) return r;
    const ui::Rect v = it->second;
    const float x = std::max(r.x, v.x), y = std::max(r.y, v.y);
    const float right = std::min(r.right(), v.right()), bottom = std::min(r.bottom(), v.bottom());
    if (right <= x || bottom <= y) return std::nullopt;
    return ui::Rect{x, y, right - x, bottom - y};
  };
  const ui::Size window = tester.host().windowSize();
  for (const ui::Widget* layer : tester.host().layers()) {
    std::set<const ui::Widget*> inLayer;
    collect(*layer, inLayer);
    std::vector<const ui::Widget*> texts;
    for (const ui::Widget* t : tester.findAll(ui::Finder::type("Text"))) {
      // An empty text (a blank line kept for its height) shows nothing to cut.
      if (inLayer.contains(t) && !t->textContent()->empty() && *t->textContent() != " ")
        texts.push_back(t);
    }
    std::vector<const ui::Widget*> visible;
    for (const ui::Widget* t : texts) {
      const std::string what = "\"" + *t->textContent() + "\"";
      const ui::Rect r = t->rect();
      if (t->overflows()) problems.push_back(what + " is cut by its box (" + rectText(r) + ")");
      if (uncovered(*layer, t)) visible.push_back(t);
      if (scrolled.contains(t)) continue;
      if (!(r.x >= -0.5f && r.y >= -0.5f && r.right() <= window.width + 0.5f &&
            r.bottom() <= window.height + 0.5f))
        problems.push_back(what + " leaves the window (" + rectText(r) + ")");
    }
    // Texts of one layer that both show; a dialog over the screen is meant to cover its texts.
    for (std::size_t i = 0; i < visible.size(); ++i) {
      for (std::size_t j = i + 1; j < visible.size(); ++j) {
        const std::optional<ui::Rect> sa = shown(visible[i]), sb = shown(visible[j]);
        if (!sa || !sb) continue;
        const ui::Rect a = *sa, b = *sb;
        const bool apart = a.right() <= b.x + 0.5f || b.right() <= a.x + 0.5f ||
                           a.bottom() <= b.y + 0.5f || b.bottom() <= a.y + 0.5f;
        if (!apart)
          problems.push_back("\"" + *visible[i]->textContent() + "\" overlaps \"" +
                             *visible[j]->textContent() + "\"");
      }
    }
  }
  return problems;
}

}  // namespace qm::text_fit

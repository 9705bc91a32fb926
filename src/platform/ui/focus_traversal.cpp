#include "platform/ui/focus_traversal.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/ui/widgets_internal.h"

namespace qm::ui {

namespace {

bool isPress(SDL_Keycode key, Uint16 mods) {
  return isAction(Action::confirm, key, mods);
}

}  // namespace

void FocusTraversal::beginBuild() {
  controls_.clear();
  keyTargets_.clear();
  views_.clear();
  suspended_ = 0;
}

void FocusTraversal::add(Control c) {
  if (suspended_ != 0) return;
  if (!views_.empty()) {
    c.view = views_.back().widget;
    c.reveal = views_.back().reveal;
  }
  controls_.push_back(std::move(c));
}

void FocusTraversal::enrol(std::uint64_t layer, const Widget& w, std::function<void()> press,
                           OwnKeys keys) {
  add({.layer = layer, .widget = &w, .press = std::move(press), .keys = std::move(keys)});
}

void FocusTraversal::enrolField(std::uint64_t layer, const Widget& w,
                                std::weak_ptr<TextEditingController::State> field) {
  add({.layer = layer, .widget = &w, .field = std::move(field)});
}

void FocusTraversal::enterView(const Widget& view, Reveal reveal) {
  views_.push_back({&view, std::move(reveal)});
}

void FocusTraversal::leaveView() {
  assert(!views_.empty() && "FocusTraversal::leaveView without enterView");
  views_.pop_back();
}

void FocusTraversal::enrolAction(std::uint64_t layer, Action action, std::function<void()> press) {
  if (suspended_ == 0) keyTargets_.push_back({layer, action, std::move(press)});
}

void FocusTraversal::cover(std::uint64_t layer) {
  std::erase_if(controls_, [layer](const Control& c) { return c.layer == layer; });
  std::erase_if(keyTargets_, [layer](const KeyTarget& t) { return t.layer == layer; });
}

std::vector<const FocusTraversal::Control*> FocusTraversal::reachable(std::uint64_t layer,
                                                                      Size window) const {
  const Rect screen{0, 0, window.width, window.height};
  std::vector<const Control*> out;
  for (const Control& c : controls_) {
    // Controls slid out of the window, or squeezed to nothing, cannot be reached; one in a view
    // that scrolls can, while the view is in the window, since focusing it scrolls it into sight.
    const bool reachable =
        c.view ? !c.widget->rect().empty() && !c.view->rect().intersect(screen).empty()
               : !c.widget->rect().intersect(screen).empty();
    if (c.layer == layer && reachable) out.push_back(&c);
  }
  return out;
}

const Widget* FocusTraversal::focused(std::uint64_t layer) const {
  for (const Control& c : controls_) {
    if (c.layer != layer) continue;
    auto field = c.field.lock();
    if (field && field->focused) return c.widget;
    if (isFocused(c)) return c.widget;
  }
  return nullptr;
}

void FocusTraversal::settle(std::uint64_t layer) {
  if (!keyboardInUse_ || focused(layer)) return;
  for (const Control& c : controls_) {
    if (c.layer == layer && !c.field.lock()) {
      focusedIn_[layer] = c.widget->pathId();
      return;
    }
  }
}

bool FocusTraversal::isFocused(const Control& c) const {
  auto it = focusedIn_.find(c.layer);
  return it != focusedIn_.end() && it->second == c.widget->pathId();
}

FocusTraversal::Outcome FocusTraversal::focusOn(const Control& c) {
  focusedIn_[c.layer] = c.widget->pathId();
  keyboardInUse_ = true;
  if (c.reveal) c.reveal(c.widget->rect(), c.view->rect());
  return {.taken = true, .field = c.field.lock()};
}

FocusTraversal::Outcome FocusTraversal::move(Move how, std::uint64_t layer, Size window) {
  const std::vector<const Control*> all = reachable(layer, window);
  if (all.empty()) return {};
  const Widget* current = focused(layer);
  auto at = std::find_if(all.begin(), all.end(),
                         [current](const Control* c) { return c->widget == current; });
  if (at == all.end()) {
    // Nothing shown yet: the first key only brings the focus out, on the first control (the last
    // one for Shift+Tab).
    return focusOn(how == Move::previous ? *all.back() : *all.front());
  }
  const auto index = static_cast<std::size_t>(at - all.begin());
  if (how == Move::next) return focusOn(*all[(index + 1) % all.size()]);
  if (how == Move::previous) return focusOn(*all[(index + all.size() - 1) % all.size()]);

  // The arrows: the nearest control whose centre lies that way, distance across the direction
  // counting double so that a neighbour in the same row or column wins. A control in line with
  // this one (its box overlapping this one's across the direction) comes before any out of line,
  // so a wide key in a row of narrow ones still leads to its neighbour in the row.
  const Rect here = current->rect();
  const Point from = here.center();
  const Control* best = nullptr;
  bool bestInLine = false;
  float bestScore = std::numeric_limits<float>::max();
  for (const Control* c : all) {
    if (c->widget == current) continue;
    const Point to = c->widget->rect().center();
    const float dx = to.x - from.x, dy = to.y - from.y;
    float along = 0, across = 0;
    switch (how) {
      case Move::left:
        along = -dx, across = dy;
        break;
      case Move::right:
        along = dx, across = dy;
        break;
      case Move::up:
        along = -dy, across = dx;
        break;
      case Move::down:
        along = dy, across = dx;
        break;
      default:
        break;
    }
    if (along < 1) continue;
    const Rect there = c->widget->rect();
    const bool horizontal = how == Move::left || how == Move::right;
    const bool inLine = horizontal
                            ? there.y < here.bottom() - 0.5f && here.y < there.bottom() - 0.5f
                            : there.x < here.right() - 0.5f && here.x < there.right() - 0.5f;
    if (bestInLine && !inLine) continue;
    const float score = along + 2 * std::abs(across);
    if ((inLine && !bestInLine) || score < bestScore) {
      bestScore = score, best = c, bestInLine = inLine;
    }
  }
  if (!best) return {.taken = true};  // at the edge: the focus stays
  return focusOn(*best);
}

FocusTraversal::Outcome FocusTraversal::leaveField(const TextEditingController::State& field,
                                                   bool backwards, std::uint64_t layer,
                                                   Size window) {
  for (const Control& c : controls_) {
    if (c.layer == layer && c.field.lock().get() == &field) focusedIn_[layer] = c.widget->pathId();
  }
  keyboardInUse_ = true;
  return move(backwards ? Move::previous : Move::next, layer, window);
}

FocusTraversal::Outcome FocusTraversal::keyDown(SDL_Keycode key, Uint16 mods, bool repeat,
                                                std::uint64_t layer, Size window, bool played) {
  // Collected first, as below: answering may rebuild the tree, which refills the lists.
  OwnKeys own;
  for (const Control& c : controls_) {
    if (c.layer == layer && c.keys && isFocused(c)) own = c.keys;
  }
  if (own && own(key)) return {.taken = true};
  if (isPress(key, mods)) {
    if (repeat) return {};
    // Collected first: pressing may rebuild the tree, which refills the lists.
    std::function<void()> press;
    for (const Control& c : controls_) {
      if (c.layer == layer && isFocused(c)) press = c.press;
    }
    if (press) {
      press();
      return {.taken = true};
    }
  }
  for (const KeyTarget& t : keyTargets_) {
    if (t.layer == layer && isAction(t.action, key, mods)) {
      if (repeat) return {.taken = true};
      auto press = t.press;
      press();
      return {.taken = true};
    }
  }
  if (isPress(key, mods) && !played && !repeat && !focused(layer)) {
    // Nothing shown yet (the pointer opened this page): the first press shows where the focus
    // is, on the first control, without pressing it.
    const std::vector<const Control*> all = reachable(layer, window);
    if (!all.empty()) return focusOn(*all.front());
  }
  constexpr std::pair<Action, Move> kMoves[] = {
      {Action::focusPrevious, Move::previous},
      {Action::focusNext, Move::next},
      {Action::focusLeft, Move::left},
      {Action::focusRight, Move::right},
      {Action::focusUp, Move::up},
      {Action::focusDown, Move::down},
  };
  for (const auto& [action, way] : kMoves) {
    if (isAction(action, key, mods)) return move(way, layer, window);
  }
  return {};
}

}  // namespace qm::ui

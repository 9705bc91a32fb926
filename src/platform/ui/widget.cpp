/*
 * Carries out the shared part of layout, place, paint and hit-testing around the virtual hooks.
 * layout stores the size, place joins it with the recorded offsets into rect_, and hitTest reads
 * rect_, so they must run in that order. The default walks reach children through visitChildren,
 * so a widget with children must override it.
 */
#include "platform/ui/widget.h"

#include <cmath>

#include "platform/ui/build_scope.h"

namespace qm::ui {

Children::Children(std::initializer_list<Child> list) {
  items_.reserve(list.size());
  // List elements are const; Child::widget is mutable so that ownership can still be moved out.
  for (const Child& c : list) add(std::move(c.widget));
}

Children::Children(std::vector<WidgetPtr> list) {
  for (auto& w : list) add(std::move(w));
}

void Children::add(WidgetPtr w) {
  if (w) items_.push_back(std::move(w));
}

Size Widget::layout(const Constraints& c) {
  Size s = performLayout(c);
  assert(std::isfinite(s.width) && std::isfinite(s.height) &&
         "a widget chose an infinite size: give it a bounded parent (a SizedBox or Expanded)");
  assert(c.isSatisfiedBy(s) && "a widget chose a size outside its constraints");
  // Clamps the size where asserts are compiled out.
  size_ = c.constrain(s);
  return size_;
}

void Widget::attach(BuildScope& scope) {
  scope.attachChildren(*this);
}

void Widget::place(Point origin) {
  rect_ = {origin.x, origin.y, size_.width, size_.height};
  // Offsets are relative to the parent: origin (100, 50) with offset (8, 4) places the child at
  // (108, 54).
  visitChildren([origin](Widget& child) { child.place(origin + child.offset_); });
}

void Widget::paint(Canvas& canvas) const {
  forEachChild([&canvas](const Widget& child) { child.paint(canvas); });
}

void Widget::visitChildren(const std::function<void(Widget&)>&) {}

bool Widget::coversOpaque(const Rect&) const {
  return false;
}

bool Widget::anyChildCovers(const Rect& area) const {
  bool covered = false;
  // One child must cover the whole area by itself; two halves do not count.
  forEachChild([&](const Widget& child) { covered = covered || child.coversOpaque(area); });
  return covered;
}

void Widget::forEachChild(const std::function<void(const Widget&)>& fn) const {
  const_cast<Widget*>(this)->visitChildren([&fn](Widget& w) { fn(w); });
}

bool Widget::hitTestChildren(Point p, std::vector<const Widget*>& path) const {
  std::vector<const Widget*> children;
  forEachChild([&children](const Widget& c) { children.push_back(&c); });
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if ((*it)->hitTest(p, path)) return true;
  }
  return false;
}

bool Widget::hitTest(Point p, std::vector<const Widget*>& path) const {
  const HitTest behavior = hitBehavior();
  // A miss here skips the whole subtree, so a child reaching outside this rectangle is not hit
  // there.
  if (!rect_.contains(p)) return false;
  const bool childHit = hitTestChildren(p, path);
  if (childHit || behavior == HitTest::opaque) {
    path.push_back(this);
    return true;
  }
  return false;
}

WidgetPtr keyed(std::string key, WidgetPtr w) {
  assert(w && "keyed: no widget to key");
  w->key = std::move(key);
  return w;
}

}  // namespace qm::ui

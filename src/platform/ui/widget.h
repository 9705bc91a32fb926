#pragma once

// Quillmont's widget toolkit: how it works, in one page.
//
// Retained by rebuild, state in screens. A `Screen` (screen.h) owns every piece of local state
// (plain fields, TextEditingControllers, AnimationControllers, timers) and describes what it shows
// with `build(BuildContext&)`, which returns a fresh tree of small widgets. Widgets hold no state
// of their own apart from what a controller they point to holds; they are thrown away at the next
// build. When a screen calls `markNeedsBuild()` (or one of its animations runs, or a Bloc it
// watches emits), the Host rebuilds the whole tree before the next frame, starting from the root
// screen; child screens are kept alive by their parents (ScreenSlot) and are built in place.
//
// Every frame that needs it goes through numbered passes:
//   1. build:  screens return widget trees (screen slots are expanded depth first);
//   2. layout: each widget measures itself within the Constraints its parent gives
//              (`performLayout`), laying out its children on the way and noting their offsets;
//   3. place:  absolute rectangles are computed top-down from those offsets;
//   4. paint:  widgets draw on a Canvas (paint.h) in tree order, later siblings on top.
// Layers sit above the root: dialogs (each with a scrim), snack bars, then the picture of a drag.
// Hit-testing walks the top layer that takes input, children from the topmost down; a tap goes to
// the deepest widget under the pointer that wants taps, a drag to the deepest one that wants drags.
//
// Widgets are made with builder functions taking a designated-initializer options struct:
//
//   column({text("Quillmont", {.family = "Destroy", .size = 64}),
//           sizedBox({.height = 12}),
//           textButton("New Game", [this] { goTo(Stage::name); }, {.fontSize = 36})},
//          {.main = MainAxisAlignment::center});
//
// Any widget can carry a string key for tests: `keyed("slot-0", container(...))`.

#include <cassert>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ui/geometry.h"

namespace qm::ui {

class BuildScope;
class Canvas;
class Widget;
struct GestureClaim;

using WidgetPtr = std::unique_ptr<Widget>;

// One entry of a children list. Lets `column({a(), b()})` move unique_ptrs out of a braced list;
// a null entry is dropped, so `flag ? text("x") : nullptr` leaves nothing behind.
struct Child {
  template <class W>
  requires std::is_base_of_v<Widget, W> Child(std::unique_ptr<W>&& w)
      : widget(std::move(w)) {}  // NOLINT: implicit on purpose
  Child(std::nullptr_t) {}       // NOLINT: implicit on purpose
  mutable WidgetPtr widget;
};

// An owned list of children; build one from a braced list or by push_back in a loop.
class Children {
 public:
  Children() = default;
  Children(std::initializer_list<Child> list);  // NOLINT: implicit on purpose
  Children(std::vector<WidgetPtr> list);        // NOLINT: implicit on purpose
  // Appends `w` unless it is null.
  void add(WidgetPtr w);
  std::vector<WidgetPtr>& items() { return items_; }
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<WidgetPtr> items_;
};

// How a widget takes part in hit-testing.
enum class HitTest {
  deferToChild,  // hit only when one of its children is hit
  opaque,        // hit anywhere inside its rectangle, and it stops the walk at this sibling
  transparent,   // never hit itself, children may be
};

// The base of every widget. Screens never subclass Widget directly; they compose builder functions
// (or use customPaint for drawing of their own). Subclasses live in this folder.
class Widget {
 public:
  virtual ~Widget() = default;
  Widget() = default;
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  // For tests: the widget's key, empty when it has none.
  std::string key;

  // A short name of the widget type, for test messages ("Text", "Column").
  virtual std::string_view typeName() const = 0;
  // For finders: the text the widget shows, or nullptr when it is not a Text.
  virtual const std::string* textContent() const { return nullptr; }
  // For layout checks: true when what the widget shows did not fit the box it was laid out in
  // (a text whose lines are wider or taller than its box, and so are cut off).
  virtual bool overflows() const { return false; }

  // Pass 1, after the build: takes this widget's place in the tree. A widget that needs something
  // of the toolkit while shown (a provided object, a child screen, remembered state, the keyboard)
  // asks `scope` for it here; the default attaches the children in order.
  virtual void attach(BuildScope& scope);

  // Pass 2: measures this widget within `c` (laying out its children) and returns its size.
  Size layout(const Constraints& c);
  // Pass 3: fixes the absolute rectangle of this widget and, recursively, its children.
  virtual void place(Point origin);
  // Pass 4: draws this widget and its children. The default draws the children in order.
  virtual void paint(Canvas& canvas) const;

  // True when this widget's paint covers `area` (window coordinates) with opaque pixels, so that
  // nothing painted before it shows there. The default says no: only widgets that paint their
  // children as they are (unclipped, unfaded, unmoved) ask them, through anyChildCovers.
  virtual bool coversOpaque(const Rect& area) const;

  // Calls fn for each child in paint order (bottom first).
  virtual void visitChildren(const std::function<void(Widget&)>& fn);
  // The same walk, read-only.
  void forEachChild(const std::function<void(const Widget&)>& fn) const;

  // Whether a child covers `area` with opaque pixels (see coversOpaque).
  bool anyChildCovers(const Rect& area) const;

  // The size from the last layout.
  Size size() const { return size_; }
  // The absolute rectangle (window coordinates) from the last place pass.
  const Rect& rect() const { return rect_; }
  // A number identifying this widget's position in the tree; equal across rebuilds while the
  // structure above it stays the same (keys take part, so keyed widgets keep their number).
  std::uint64_t pathId() const { return pathId_; }

  // Appends to `path` the widgets hit at `p` (window coordinates), deepest first; returns true
  // when this widget was hit.
  virtual bool hitTest(Point p, std::vector<const Widget*>& path) const;
  // How this widget itself takes hits.
  virtual HitTest hitBehavior() const { return HitTest::deferToChild; }
  // Fills the roles of `claim` (tap, drag, scroll, focus...) this widget wants and that are still
  // open; called on the hit path deepest first.
  virtual void claimGestures(GestureClaim&) const {}

 protected:
  // Measures this widget within `c`; must return a size that satisfies `c`.
  virtual Size performLayout(const Constraints& c) = 0;
  // Records where `child` sits inside this widget (used by the place pass).
  static void setOffset(Widget& child, Point offset) { child.offset_ = offset; }
  static Point offsetOf(const Widget& child) { return child.offset_; }
  // Hit-tests the children from the topmost down and stops at the first one hit.
  bool hitTestChildren(Point p, std::vector<const Widget*>& path) const;

 private:
  friend class BuildScope;  // sets the path id
  Size size_;
  Point offset_;
  Rect rect_;
  std::uint64_t pathId_ = 0;
};

// Gives `w` a key for tests and returns it.
WidgetPtr keyed(std::string key, WidgetPtr w);

}  // namespace qm::ui

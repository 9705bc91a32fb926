#pragma once

// Internal to the toolkit: widget classes that take part in building through Widget::attach,
// and the base of widgets with one child.

#include <SDL2/SDL_keycode.h>

#include <memory>
#include <typeindex>

#include "platform/ui/build_scope.h"
#include "platform/ui/drag_drop.h"
#include "platform/ui/gesture.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_field.h"
#include "platform/ui/widget.h"

namespace qm::ui {

class Resources;
class Screen;

// A widget with at most one child, laid out with the same constraints by default.
class SingleChildWidget : public Widget {
 public:
  explicit SingleChildWidget(WidgetPtr child) : child_(std::move(child)) {}
  void visitChildren(const std::function<void(Widget&)>& fn) override {
    if (child_) fn(*child_);
  }
  Widget* child() const { return child_.get(); }
  void setChild(WidgetPtr child) { child_ = std::move(child); }

 protected:
  Size performLayout(const Constraints& c) override {
    if (!child_) return c.constrain({0, 0});
    return child_->layout(c);
  }

  WidgetPtr child_;
};

// A widget with a list of children (rows, columns, stacks, wraps, grids).
class MultiChildWidget : public Widget {
 public:
  explicit MultiChildWidget(Children children) : children_(std::move(children.items())) {}
  void visitChildren(const std::function<void(Widget&)>& fn) override {
    for (auto& c : children_) fn(*c);
  }

 protected:
  std::vector<WidgetPtr> children_;
};

// Where a child screen is built in: the screen's tree becomes the child while attaching.
class ScreenSlotWidget final : public SingleChildWidget {
 public:
  explicit ScreenSlotWidget(Screen& screen) : SingleChildWidget(nullptr), screen_(screen) {}
  std::string_view typeName() const override { return "ScreenSlot"; }
  bool coversOpaque(const Rect& area) const override { return anyChildCovers(area); }
  void attach(BuildScope& scope) override { setChild(scope.buildScreen(screen_, *this)); }

 private:
  Screen& screen_;
};

class ProviderWidget final : public SingleChildWidget {
 public:
  ProviderWidget(std::type_index type, void* object, WidgetPtr child)
      : SingleChildWidget(std::move(child)), type_(type), object_(object) {}
  std::string_view typeName() const override { return "Provider"; }
  bool coversOpaque(const Rect& area) const override { return anyChildCovers(area); }
  void attach(BuildScope& scope) override { scope.attachChildrenProviding(*this, type_, object_); }

 private:
  std::type_index type_;
  void* object_;
};

class KeyboardListenerWidget final : public SingleChildWidget {
 public:
  KeyboardListenerWidget(KeyOptions options, WidgetPtr child)
      : SingleChildWidget(std::move(child)), options_(std::move(options)) {}
  std::string_view typeName() const override { return "KeyboardListener"; }
  bool coversOpaque(const Rect& area) const override { return anyChildCovers(area); }
  void attach(BuildScope& scope) override {
    scope.listenToKeys(options_);
    scope.attachChildren(*this);
  }

 private:
  KeyOptions options_;
};

class DragTargetWidget final : public SingleChildWidget {
 public:
  DragTargetWidget(DragTargetOptions options, WidgetPtr child)
      : SingleChildWidget(std::move(child)), options_(std::move(options)) {}
  std::string_view typeName() const override { return "DragTarget"; }
  HitTest hitBehavior() const override { return HitTest::opaque; }
  void claimGestures(GestureClaim& claim) const override;

 protected:
  Size performLayout(const Constraints& c) override {
    if (!child_) return c.biggest();
    return SingleChildWidget::performLayout(c);
  }

 private:
  DragTargetOptions options_;
};

class ScrollViewWidget final : public SingleChildWidget {
 public:
  ScrollViewWidget(WidgetPtr child, ScrollOptions options)
      : SingleChildWidget(std::move(child)), options_(options) {}
  std::string_view typeName() const override { return "ScrollView"; }
  // The offset lives in the controller, else in memory kept by the tree position.
  void attach(BuildScope& scope) override;
  void paint(Canvas& canvas) const override;
  bool hitTest(Point p, std::vector<const Widget*>& path) const override;
  void claimGestures(GestureClaim& claim) const override;

 protected:
  Size performLayout(const Constraints& c) override;

 private:
  float* offsetSlot() const;
  ScrollOptions options_;
  std::function<void()> rebuild_;
  float* memory_ = nullptr;
  float maxOffset_ = 0;
};

class TextFieldWidget final : public Widget {
 public:
  TextFieldWidget(TextEditingController& controller, TextFieldOptions options);
  std::string_view typeName() const override { return "TextField"; }
  HitTest hitBehavior() const override { return HitTest::opaque; }
  void attach(BuildScope& scope) override;
  void paint(Canvas& canvas) const override;
  void claimGestures(GestureClaim& claim) const override;
  // The text shown, for finders.
  const std::string* textContent() const override;

 protected:
  Size performLayout(const Constraints& c) override;

 private:
  std::shared_ptr<TextEditingController::State> state_;
  TextFieldOptions options_;
  float fontSize_ = 14;
  std::string family_;
  Resources* resources_ = nullptr;  // from the last layout, for placing the cursor on a tap
};

// The state shared between a controller, its fields and the keyboard.
struct TextEditingController::State {
  std::string text;
  std::size_t cursor = 0;
  bool focused = false;
  bool focusRequested = false;
  std::function<void()> rebuild;  // set while a field showing it is on screen
  std::function<void(const std::string&)> onChanged;
  std::function<void(const std::string&)> onSubmitted;
};

// Editing as the keyboard does it, on the shared state; each returns true when something changed.
namespace edit {
bool insert(TextEditingController::State& s, std::string_view utf8);
bool backspace(TextEditingController::State& s);
bool deleteForward(TextEditingController::State& s);
bool moveLeft(TextEditingController::State& s);
bool moveRight(TextEditingController::State& s);
bool moveHome(TextEditingController::State& s);
bool moveEnd(TextEditingController::State& s);

// What a key pressed in a focused field means to the keyboard's owner.
enum class FieldKey {
  taken,  // the field used it (or ignored it: a focused field swallows every key)
  leave,  // Escape: the field gives up the keyboard
};
// Edits as the key says: Backspace, Delete, the arrows, Home, End, Return submits, Ctrl+V pastes.
FieldKey handleKey(TextEditingController::State& s, SDL_Keycode key, Uint16 mods);
}  // namespace edit

}  // namespace qm::ui

#pragma once

// Internal to the toolkit: widget classes the Host treats specially while building, and the
// base of widgets with one child.

#include <memory>
#include <typeindex>

#include "platform/ui/drag_drop.h"
#include "platform/ui/gesture.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_field.h"
#include "platform/ui/widget.h"

namespace qm::ui {

class Host;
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

// Where a child screen is built in; the Host fills in the child while building.
class ScreenSlotWidget final : public SingleChildWidget {
 public:
  explicit ScreenSlotWidget(Screen& screen) : SingleChildWidget(nullptr), screen_(screen) {}
  std::string_view typeName() const override { return "ScreenSlot"; }
  Screen& screen() const { return screen_; }

 private:
  Screen& screen_;
};

class ProviderWidget final : public SingleChildWidget {
 public:
  ProviderWidget(std::type_index type, void* object, WidgetPtr child)
      : SingleChildWidget(std::move(child)), type_(type), object_(object) {}
  std::string_view typeName() const override { return "Provider"; }
  std::type_index type() const { return type_; }
  void* object() const { return object_; }

 private:
  std::type_index type_;
  void* object_;
};

class KeyboardListenerWidget final : public SingleChildWidget {
 public:
  KeyboardListenerWidget(KeyOptions options, WidgetPtr child)
      : SingleChildWidget(std::move(child)), options_(std::move(options)) {}
  std::string_view typeName() const override { return "KeyboardListener"; }
  const KeyOptions& options() const { return options_; }

 private:
  KeyOptions options_;
};

class DragTargetWidget final : public SingleChildWidget {
 public:
  DragTargetWidget(DragTargetOptions options, WidgetPtr child)
      : SingleChildWidget(std::move(child)), options_(std::move(options)) {}
  std::string_view typeName() const override { return "DragTarget"; }
  HitTest hitBehavior() const override { return HitTest::opaque; }
  const DragTargetOptions& options() const { return options_; }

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
  // Where the offset lives when no controller was given; set by the Host while building.
  void bind(Host& host, float& memory) {
    host_ = &host;
    memory_ = &memory;
  }
  void paint(Canvas& canvas) const override;
  bool hitTest(Point p, std::vector<const Widget*>& path) const override;
  void claimGestures(GestureClaim& claim) const override;

 protected:
  Size performLayout(const Constraints& c) override;

 private:
  float* offsetSlot() const;
  ScrollOptions options_;
  Host* host_ = nullptr;
  float* memory_ = nullptr;
  float maxOffset_ = 0;
};

class TextFieldWidget final : public Widget {
 public:
  TextFieldWidget(TextEditingController& controller, TextFieldOptions options);
  std::string_view typeName() const override { return "TextField"; }
  HitTest hitBehavior() const override { return HitTest::opaque; }
  void paint(Canvas& canvas) const override;
  void claimGestures(GestureClaim& claim) const override;
  const std::shared_ptr<TextEditingController::State>& state() const { return state_; }
  const TextFieldOptions& options() const { return options_; }
  // The text shown, for finders.
  const std::string* textContent() const override;

 protected:
  Size performLayout(const Constraints& c) override;

 private:
  std::shared_ptr<TextEditingController::State> state_;
  TextFieldOptions options_;
  float fontSize_ = 14;
  std::string family_;
};

// The state shared between a controller, its fields and the Host.
struct TextEditingController::State {
  std::string text;
  std::size_t cursor = 0;
  bool focused = false;
  bool focusRequested = false;
  Host* host = nullptr;  // set while a field showing it is built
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
}  // namespace edit

}  // namespace qm::ui

#pragma once

// Internal to the toolkit: what a widget may ask for while it is attached after a build.

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/ui/build_context.h"
#include "platform/ui/focus_traversal.h"
#include "platform/ui/gesture.h"
#include "platform/ui/text_field.h"
#include "platform/ui/widget.h"

namespace qm::ui {

class BuildOwner;
class Host;
class Screen;

// One walk over a freshly built layer (the root's tree, a dialog, a snack bar or a drag picture).
// The walk gives every widget its path id and calls Widget::attach, so that a widget with special
// needs (a provider, a screen slot, a scroll view, a text field, a keyboard listener) takes part
// without the Host knowing its type.
class BuildScope {
 public:
  // `layer` names the layer for keyboard listeners: 0 for the root, a dialog's id for a dialog.
  BuildScope(BuildOwner& owner, std::vector<ScopeEntry> scopes, std::uint64_t layer);

  // Attaches `root` and everything below it, numbering paths from `seed`.
  void attachTree(Widget& root, std::uint64_t seed);
  // Attaches the children of `w` in order (what Widget::attach does by default).
  void attachChildren(Widget& w);

  Host& host() const;
  // Asks the host for a rebuild; for widgets whose state changes outside a build (a scroll).
  std::function<void()> rebuildCallback() const;
  // Attaches the children of `w` with `object` published by `type` to everything below them.
  void attachChildrenProviding(Widget& w, std::type_index type, void* object);
  // Builds `screen` here (mounting it the first time) and returns its attached tree.
  WidgetPtr buildScreen(Screen& screen, const Widget& slot);
  // A number kept across rebuilds for as long as `w` keeps its place in the tree (scroll offsets).
  float& memory(const Widget& w);
  // Sends this layer's keys to `options` while the layer takes input.
  void listenToKeys(const KeyOptions& options);
  // A text field showing `state` is on screen: it takes focus if it asked for it, and keeps
  // focus only while shown. `w` is the field, which the keyboard's focus can walk to.
  void showTextField(const Widget& w, const std::shared_ptr<TextEditingController::State>& state);
  // The keyboard's focus can rest on `w`; Return and Space then call `press`, and the keys
  // `keys` takes are its own while it has the focus.
  void focusable(const Widget& w, std::function<void()> press, FocusTraversal::OwnKeys keys = {});
  // `keys` call `press` while this layer takes input and no focused control takes them.
  void tapAction(Action action, std::function<void()> press);
  // Everything attached so far in this layer is covered: the keyboard's focus leaves it.
  void focusBarrier();
  // Attaches the children of `w` where the keyboard's focus cannot go (they take no pointer
  // input either).
  void attachChildrenUnfocusable(Widget& w);
  // Attaches the children of `w`, a view that scrolls: when the keyboard's focus moves to a
  // control inside it, `reveal` scrolls that control into sight.
  void attachChildrenInView(Widget& w, FocusTraversal::Reveal reveal);

 private:
  void attach(Widget& w, std::uint64_t parentPath, std::size_t index);

  BuildOwner& owner_;
  std::vector<ScopeEntry> scopes_;
  std::uint64_t layer_;
};

}  // namespace qm::ui

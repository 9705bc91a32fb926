#pragma once

// Internal to the toolkit: the part of the Host that owns the keyboard. A focused text field
// takes every key but Tab; otherwise a listener that claims the key has it first (the field
// walks the worker with the arrows), then the focus traversal (focus_traversal.h), then the
// keyboard listeners of the layer that takes input, but for those a modal cover hides. Keys
// held down are remembered so that they can be let go when the window loses focus.

#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "platform/core/event_loop.h"
#include "platform/ui/focus_traversal.h"
#include "platform/ui/gesture.h"
#include "platform/ui/text_field.h"

namespace qm::ui {

class KeyboardFocus {
 public:
  // `changed` asks for a rebuild (focus moved) and `repaint` for a paint (the cursor blinked).
  KeyboardFocus(EventLoop& loop, std::function<void()> changed, std::function<void()> repaint);
  KeyboardFocus(const KeyboardFocus&) = delete;
  KeyboardFocus& operator=(const KeyboardFocus&) = delete;

  // Called with true when a field takes the keyboard and false when none has it (the window
  // turns the platform's text input on and off with it).
  void setTextInputSwitch(std::function<void(bool)> onOff);

  // Build pass bookkeeping: listeners and shown fields are collected anew on every build.
  void beginBuild();
  void listen(std::uint64_t layer, const KeyOptions& options);
  void fieldShown(const std::shared_ptr<TextEditingController::State>& state, std::uint64_t layer);
  // A modal cover was built in `layer`: the controls, key claims and key-down listeners built
  // before it are under it (their key-ups still come).
  void cover(std::uint64_t layer);
  // A focused field that was not shown in this build gives up the keyboard; `inputLayer` settles
  // its traversal focus.
  void endBuild(std::uint64_t inputLayer);

  void focus(const std::shared_ptr<TextEditingController::State>& state);
  void unfocus();
  // The field that has the keyboard, if any.
  std::shared_ptr<TextEditingController::State> focusedField() const;
  // That field, if it is in `layer` (a field under an open dialog keeps its focus but hears no
  // keys until the dialog closes).
  std::shared_ptr<TextEditingController::State> focusedFieldIn(std::uint64_t layer) const;
  bool cursorVisible() const;

  // A key went down or up; `layer` is the layer that takes input now, in a window of `window`
  // logical pixels.
  void keyDown(SDL_Keycode key, Uint16 mods, std::uint64_t layer, Size window);
  void keyUp(SDL_Keycode key, Uint16 mods, std::uint64_t layer);
  void textInput(std::string_view utf8, std::uint64_t layer);
  // Lets go of every key still held, as key-ups to `layer` (the window lost focus).
  void releaseHeldKeys(std::uint64_t layer);
  const std::set<SDL_Keycode>& heldKeys() const { return held_; }
  FocusTraversal& traversal() { return traversal_; }
  const FocusTraversal& traversal() const { return traversal_; }

 private:
  using Handler = std::function<void(SDL_Keycode, Uint16)>;
  void dispatch(Handler KeyOptions::*which, SDL_Keycode key, Uint16 mods, std::uint64_t layer);
  // Whether a listener of `layer` takes `key` before the traversal sees it.
  bool claimed(SDL_Keycode key, std::uint64_t layer) const;
  // Whether a game has keys in `layer` (a listener there claims some).
  bool played(std::uint64_t layer) const;
  void takeTraversal(const FocusTraversal::Outcome& outcome);

  struct Listener {
    std::uint64_t layer = 0;
    KeyOptions options;
  };

  EventLoop& loop_;
  std::function<void()> changed_;
  std::function<void()> repaint_;
  std::function<void(bool)> textInputSwitch_;
  std::vector<Listener> listeners_;
  std::weak_ptr<TextEditingController::State> focused_;
  // The layer each field shown in the last build is in.
  std::vector<std::pair<const TextEditingController::State*, std::uint64_t>> fieldLayers_;
  bool focusedShown_ = false;
  Timer blink_;
  Duration blinkOrigin_{0};
  std::set<SDL_Keycode> held_;
  // Keys held down that the traversal took: their key-ups reach no listener either.
  std::set<SDL_Keycode> takenByTraversal_;
  FocusTraversal traversal_;
};

}  // namespace qm::ui

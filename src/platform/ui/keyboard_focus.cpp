#include "platform/ui/keyboard_focus.h"

#include <algorithm>

#include "platform/ui/widgets_internal.h"

namespace qm::ui {

namespace {
using namespace std::chrono_literals;
constexpr Duration kCursorBlink = 530ms;
}  // namespace

KeyboardFocus::KeyboardFocus(EventLoop& loop, std::function<void()> changed,
                             std::function<void()> repaint)
    : loop_(loop), changed_(std::move(changed)), repaint_(std::move(repaint)) {}

void KeyboardFocus::setTextInputSwitch(std::function<void(bool)> onOff) {
  textInputSwitch_ = std::move(onOff);
  if (textInputSwitch_) textInputSwitch_(focusedField() != nullptr);
}

void KeyboardFocus::beginBuild() {
  listeners_.clear();
  fieldLayers_.clear();
  traversal_.beginBuild();
  focusedShown_ = false;
}

void KeyboardFocus::listen(std::uint64_t layer, const KeyOptions& options) {
  listeners_.push_back({layer, options});
}

void KeyboardFocus::fieldShown(const std::shared_ptr<TextEditingController::State>& state,
                               std::uint64_t layer) {
  fieldLayers_.emplace_back(state.get(), layer);
  if (state->focusRequested) {
    state->focusRequested = false;
    focus(state);
  }
  if (state->focused && focused_.lock() == state) focusedShown_ = true;
}

void KeyboardFocus::cover(std::uint64_t layer) {
  // What lies under a modal cover hears no key going down: Escape means the top question's way
  // out, not the game's below it. It still hears the keys it saw go down come up, so that a
  // worker walked into a question stops when the arrow is let go.
  for (Listener& l : listeners_) {
    if (l.layer != layer) continue;
    l.options.claims = nullptr;
    l.options.onKeyDown = nullptr;
  }
  traversal_.cover(layer);
}

void KeyboardFocus::endBuild(std::uint64_t inputLayer) {
  if (focusedField() && !focusedShown_) unfocus();
  // A layer whose keys a game claims is being played, not walked through like a menu: the
  // focus comes out there only when asked for with a traversal key.
  if (!played(inputLayer)) traversal_.settle(inputLayer);
}

void KeyboardFocus::focus(const std::shared_ptr<TextEditingController::State>& state) {
  auto current = focused_.lock();
  if (current && current != state) current->focused = false;
  state->focused = true;
  focused_ = state;
  focusedShown_ = true;
  blinkOrigin_ = loop_.now();
  blink_ = loop_.startPeriodic(kCursorBlink, repaint_);
  if (textInputSwitch_) textInputSwitch_(true);
  changed_();
}

void KeyboardFocus::unfocus() {
  const bool had = !focused_.expired();
  if (auto current = focused_.lock()) current->focused = false;
  focused_.reset();
  blink_.cancel();
  if (had && textInputSwitch_) textInputSwitch_(false);
  changed_();
}

std::shared_ptr<TextEditingController::State> KeyboardFocus::focusedField() const {
  auto s = focused_.lock();
  return s && s->focused ? s : nullptr;
}

std::shared_ptr<TextEditingController::State> KeyboardFocus::focusedFieldIn(
    std::uint64_t layer) const {
  auto field = focusedField();
  if (!field) return nullptr;
  for (const auto& [state, in] : fieldLayers_) {
    if (state == field.get()) return in == layer ? field : nullptr;
  }
  return field;  // not built yet: wherever it is, it has the keyboard
}

bool KeyboardFocus::cursorVisible() const {
  return ((loop_.now() - blinkOrigin_) / kCursorBlink) % 2 == 0;
}

void KeyboardFocus::keyDown(SDL_Keycode key, Uint16 mods, std::uint64_t layer, Size window) {
  if (auto field = focusedFieldIn(layer)) {
    const bool previous = isAction(Action::focusPrevious, key, mods);
    if (previous || isAction(Action::focusNext, key, mods)) {
      // Tab leaves the field for the next control, as it does between buttons.
      unfocus();
      takeTraversal(traversal_.leaveField(*field, previous, layer, window));
      return;
    }
    // A focused field takes every other key while it has the keyboard.
    traversal_.keyboardUsed();
    blinkOrigin_ = loop_.now();
    repaint_();
    if (edit::handleKey(*field, key, mods) != edit::FieldKey::leave) return;
    unfocus();
    // `back` (Escape) leaves the field and goes on to mean what it means on the page: Back, or
    // the way out of a question, as it does everywhere else.
    if (!isAction(Action::back, key, mods)) return;
    held_.insert(key);
    dispatch(&KeyOptions::onKeyDown, key, mods, layer);
    return;
  }
  // A key held since it went to the listeners (an arrow walking the worker into a question)
  // repeats to them: it must not start moving the focus on its own.
  if (!held_.contains(key) && !claimed(key, layer)) {
    const bool repeat = takenByTraversal_.contains(key);
    const FocusTraversal::Outcome moved =
        traversal_.keyDown(key, mods, repeat, layer, window, played(layer));
    if (moved.taken) {
      takenByTraversal_.insert(key);
      takeTraversal(moved);
      return;
    }
  }
  held_.insert(key);
  dispatch(&KeyOptions::onKeyDown, key, mods, layer);
}

bool KeyboardFocus::played(std::uint64_t layer) const {
  return std::ranges::any_of(listeners_, [layer](const Listener& l) {
    return l.layer == layer && static_cast<bool>(l.options.claims);
  });
}

bool KeyboardFocus::claimed(SDL_Keycode key, std::uint64_t layer) const {
  return std::ranges::any_of(listeners_, [&](const Listener& l) {
    return l.layer == layer && l.options.claims && l.options.claims(key);
  });
}

void KeyboardFocus::takeTraversal(const FocusTraversal::Outcome& outcome) {
  if (outcome.field) focus(outcome.field);
  repaint_();
}

void KeyboardFocus::keyUp(SDL_Keycode key, Uint16 mods, std::uint64_t layer) {
  if (takenByTraversal_.erase(key) != 0) return;
  // Only keys the listeners saw go down come up: a key that went down in a focused field, or
  // that was already let go when the window lost focus, stays quiet.
  if (held_.erase(key) == 0) return;
  dispatch(&KeyOptions::onKeyUp, key, mods, layer);
}

void KeyboardFocus::textInput(std::string_view utf8, std::uint64_t layer) {
  if (auto field = focusedFieldIn(layer)) {
    edit::insert(*field, utf8);
    blinkOrigin_ = loop_.now();
  }
}

void KeyboardFocus::releaseHeldKeys(std::uint64_t layer) {
  takenByTraversal_.clear();
  const std::set<SDL_Keycode> held = std::move(held_);
  held_.clear();
  for (SDL_Keycode key : held) dispatch(&KeyOptions::onKeyUp, key, KMOD_NONE, layer);
}

void KeyboardFocus::dispatch(Handler KeyOptions::*which, SDL_Keycode key, Uint16 mods,
                             std::uint64_t layer) {
  // Collected first: a handler may rebuild the tree, which refills the listeners.
  std::vector<Handler> handlers;
  for (const Listener& l : listeners_) {
    if (l.layer == layer && l.options.*which) handlers.push_back(l.options.*which);
  }
  for (auto& h : handlers) h(key, mods);
}

}  // namespace qm::ui

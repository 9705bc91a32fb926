#pragma once

// Internal to the toolkit: moving a visible focus between the controls of the layer that takes
// input, so every menu and dialog works from the keyboard and a gamepad. The actions of the table
// (input_map.h) move it: `focusNext` and `focusPrevious` walk the controls in tree order,
// `focusUp` and the other directions move to the nearest control that way, `confirm` presses the
// focused one.
// A control may keep some keys for itself while it has the focus (a slider's Left and Right).
// Controls enrol while they are attached after a build; their rectangles are read when a key
// comes, after layout. A press of the pointer hides the focus again.

#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/geometry.h"
#include "platform/ui/input_map.h"
#include "platform/ui/text_field.h"
#include "platform/ui/widget.h"

namespace qm::ui {

class FocusTraversal {
 public:
  // Build pass bookkeeping: controls are collected anew on every build.
  void beginBuild();
  // Keys a focused control answers itself before they move the focus; returns whether it took
  // `key` (held keys come again as they repeat).
  using OwnKeys = std::function<bool(SDL_Keycode key)>;
  // `w` in `layer` can take the focus; `press` is what Return and Space do to it (nothing when
  // unset), `keys` what it answers itself while focused. A text field enrols with its state
  // instead: focusing it gives it the keyboard.
  void enrol(std::uint64_t layer, const Widget& w, std::function<void()> press, OwnKeys keys = {});
  void enrolField(std::uint64_t layer, const Widget& w,
                  std::weak_ptr<TextEditingController::State> field);
  // `press` answers `action` in `layer` when no focused control takes them (a full-screen tap that
  // the keyboard can give too, such as turning a page of the story).
  void enrolAction(std::uint64_t layer, Action action, std::function<void()> press);
  // A modal cover in `layer`: the controls and key targets enrolled so far are under it.
  void cover(std::uint64_t layer);
  // While suspended (inside a part that takes no pointer input) nothing enrols.
  void suspend() { ++suspended_; }
  void resume() { --suspended_; }
  // Keeps the focus in sight. Controls enrolled between enterView and leaveView lie in `view`,
  // which scrolls: they can be reached while the view is in the window, even when scrolled out
  // of it, and when the focus moves to one `reveal` gets its rectangle and the view's (window
  // coordinates) to scroll it into sight.
  using Reveal = std::function<void(const Rect& control, const Rect& view)>;
  void enterView(const Widget& view, Reveal reveal);
  void leaveView();

  // What a traversal key did.
  struct Outcome {
    bool taken = false;
    // A text field the focus moved to (the keyboard gives it the text input).
    std::shared_ptr<TextEditingController::State> field{};
  };
  // Handles a key that went down in `layer` (`repeat`: it was already held). Window rectangles
  // of the controls come from the last layout; `window` bounds the ones that count. In a layer
  // that is `played` (a game has its keys) Return and Space never bring the focus out.
  Outcome keyDown(SDL_Keycode key, Uint16 mods, bool repeat, std::uint64_t layer, Size window,
                  bool played);
  // Moves on from the text field showing `field` (Tab in the field): the same as Tab outside it,
  // from wherever the field got the keyboard (a tap, a page that focused it as it opened).
  Outcome leaveField(const TextEditingController::State& field, bool backwards, std::uint64_t layer,
                     Size window);
  // The pointer was pressed: the focus is hidden until the next traversal key.
  void hide() {
    focusedIn_.clear();
    keyboardInUse_ = false;
  }
  // A key went to a text field: the keyboard is in use again, so that a question the field opens
  // (its Return) shows its focus and takes the next Return, as if reached by a traversal key.
  void keyboardUsed() { keyboardInUse_ = true; }
  // After a build: while the keyboard is in use, a layer that came up without a focused control
  // (a dialog opened, a page changed) shows the focus on its first control.
  void settle(std::uint64_t layer);

  // The focused control of `layer`, if it is on screen.
  const Widget* focused(std::uint64_t layer) const;

 private:
  struct Control {
    std::uint64_t layer = 0;
    const Widget* widget = nullptr;
    std::function<void()> press{};
    OwnKeys keys{};
    std::weak_ptr<TextEditingController::State> field{};
    const Widget* view = nullptr;  // the scrolling view it lies in, if any
    Reveal reveal{};
  };
  struct View {
    const Widget* widget = nullptr;
    Reveal reveal;
  };
  struct KeyTarget {
    std::uint64_t layer = 0;
    Action action;
    std::function<void()> press;
  };
  enum class Move { next, previous, left, right, up, down };

  std::vector<const Control*> reachable(std::uint64_t layer, Size window) const;
  Outcome move(Move how, std::uint64_t layer, Size window);
  Outcome focusOn(const Control& c);
  bool isFocused(const Control& c) const;

  void add(Control c);

  std::vector<Control> controls_;
  // The views entered and not yet left while attaching, innermost last.
  std::vector<View> views_;
  std::vector<KeyTarget> keyTargets_;
  // Path id of the focused control of each layer, so that closing a dialog gives the focus back
  // to the control under it that had it.
  std::unordered_map<std::uint64_t, std::uint64_t> focusedIn_;
  // No pointer was pressed since a traversal key was used (or since the start): a page that comes
  // up shows where the keyboard is.
  bool keyboardInUse_ = true;
  int suspended_ = 0;
};

}  // namespace qm::ui

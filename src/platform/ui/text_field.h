#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/widget.h"

namespace qm::ui {

// The text of a text field, its cursor and its focus. Owned by a screen; survives rebuilds.
// The text is always valid UTF-8 on one line: whatever is typed, pasted or set has its bytes that
// are not UTF-8 replaced by U+FFFD and its controls and bidirectional overrides dropped. Positions
// are byte offsets into it, always at a code point boundary.
class TextEditingController {
 public:
  TextEditingController();
  explicit TextEditingController(std::string initial);
  ~TextEditingController();
  TextEditingController(const TextEditingController&) = delete;
  TextEditingController& operator=(const TextEditingController&) = delete;

  const std::string& text() const;
  // Replaces the text (cleaned as typing is) and puts the cursor at its end.
  void setText(std::string text);
  void clear() { setText({}); }
  std::size_t cursor() const;
  // Moves the cursor (clamped to the text, snapped back to a code point boundary).
  void setCursor(std::size_t position);
  bool focused() const;
  // Takes or gives up the keyboard (only one field has it at a time).
  void requestFocus();
  void unfocus();
  // Called after every change of the text (typing, paste, setText).
  void setOnChanged(std::function<void(const std::string&)> fn);

  // Editing as the keyboard does it; each returns true when something changed.
  bool insert(std::string_view utf8);  // at the cursor, cleaned as above
  bool backspace();                    // the code point before the cursor
  bool deleteForward();                // the code point after the cursor
  bool moveLeft();
  bool moveRight();
  bool moveHome();
  bool moveEnd();

  // Shared with the Host so that focus never outlives the controller.
  struct State;
  const std::shared_ptr<State>& state() const { return state_; }

 private:
  std::shared_ptr<State> state_;
};

struct TextFieldOptions {
  float width = 300;
  float fontSize = 0;  // theme body size when 0
  std::string fontFamily{};
  std::string hint{};           // shown greyed while empty
  Color color = colors::white;  // text and outline
  float borderWidth = 1;        // 2 × this when focused
  float radius = 4;
  std::optional<Color> fill{};  // behind the text; unset: the field is see-through
  std::function<void(const std::string&)> onSubmitted{};  // Return pressed
};

// A single-line text field editing `controller`'s text: tap to focus, type, Backspace, Delete,
// Left/Right/Home/End, Ctrl+V pastes. The cursor blinks on the clock while focused.
WidgetPtr textField(TextEditingController& controller, TextFieldOptions options = {});

}  // namespace qm::ui

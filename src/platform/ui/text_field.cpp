/*
 * Keeps one line of UTF-8 text with its cursor and focus in a shared state, and lays out, paints
 * and edits it as a field. The controller and the widget hold the same state, so an edit made
 * through either shows in both. Text enters through one cleaning step, which lets cursor moves and
 * deletions work on whole code points. Text edits and cursor moves ask for a rebuild; only text
 * edits also tell the change handler. Layout must run before gestures and painting, which reuse
 * the font and size it stored.
 */
#include "platform/ui/text_field.h"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_stdinc.h>

#include <cmath>

#include "platform/core/utf8.h"
#include "platform/ui/build_scope.h"
#include "platform/ui/gesture_claim.h"
#include "platform/ui/paint.h"
#include "platform/ui/resources.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/widgets_internal.h"

namespace qm::ui {

namespace {

// True for UTF-8 bytes of the form 10xxxxxx. In "é" (C3 A9) the second byte gives A9 & C0 = 80, so
// no cursor may stand before it.
bool isContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Both callbacks may be unset. Callers update the text and cursor first, because a handler may
// read either. The handler gets the live text by reference, so setting the text inside it changes
// its argument.
void changed(TextEditingController::State& s) {
  if (s.rebuild) s.rebuild();
  if (s.onChanged) s.onChanged(s.text);
}

// What a field may hold of `typed`: whole UTF-8 code points on one line. Bytes that are not UTF-8
// (a paste from a program that speaks another encoding) become U+FFFD, so every later edit steps
// over whole characters and the name can always be saved and read back; line breaks, other
// controls and the bidirectional overrides, which would hide or reorder what follows, are dropped.
std::string fieldText(std::string_view typed) {
  std::string clean;
  clean.reserve(typed.size());
  for (std::size_t i = 0; i < typed.size();) {
    const utf8::Decoded d = utf8::decodeAt(typed, i);
    if (!d.valid) {
      utf8::append(clean, utf8::kReplacement);
    } else if (!utf8::isInvisibleControl(d.codePoint)) {
      clean.append(typed.substr(i, d.length));
    }
    // Invalid input must advance too: the loop ends only if the decoded length is at least 1.
    i += d.length;
  }
  return clean;
}

// Clamps first, then steps back off continuation bytes: in "é" position 9 becomes 2 and position 1
// becomes 0. The change handler is not called, as the text stays the same.
void setCursorOf(TextEditingController::State& s, std::size_t position) {
  position = std::min(position, s.text.size());
  while (position > 0 && position < s.text.size() && isContinuation(s.text[position])) --position;
  s.cursor = position;
  if (s.rebuild) s.rebuild();
}

}  // namespace

TextEditingController::TextEditingController() : state_(std::make_shared<State>()) {}

TextEditingController::TextEditingController(std::string initial) : TextEditingController() {
  state_->text = fieldText(initial);
  state_->cursor = state_->text.size();
}

TextEditingController::~TextEditingController() {
  // The keyboard holds only a weak reference: focus ends with the controller.
  if (state_->focused && state_->rebuild) state_->rebuild();
}

const std::string& TextEditingController::text() const {
  return state_->text;
}

// Notifies even when the new text equals the old, so a change handler that calls this
// unconditionally would re-enter itself without end.
void TextEditingController::setText(std::string text) {
  state_->text = fieldText(text);
  state_->cursor = state_->text.size();
  changed(*state_);
}

std::size_t TextEditingController::cursor() const {
  return state_->cursor;
}

void TextEditingController::setCursor(std::size_t position) {
  setCursorOf(*state_, position);
}

bool TextEditingController::focused() const {
  return state_->focused;
}

// Only records the wish; focused() does not change here. Before a field is attached there is no
// rebuild callback, and the request waits in the state.
void TextEditingController::requestFocus() {
  // Taken over by the Host at the next build (it unfocuses any other field).
  state_->focusRequested = true;
  if (state_->rebuild) state_->rebuild();
}

void TextEditingController::unfocus() {
  // A request still pending is dropped as well, or the next build could take the focus back.
  state_->focusRequested = false;
  state_->focused = false;
  if (state_->rebuild) state_->rebuild();
}

void TextEditingController::setOnChanged(std::function<void(const std::string&)> fn) {
  state_->onChanged = std::move(fn);
}

// The cursor advances by the cleaned length, not the typed one: "é" inserted at 1 in "ab" puts it
// at 3. Returns false when cleaning leaves nothing.
bool edit::insert(TextEditingController::State& s, std::string_view typed) {
  const std::string clean = fieldText(typed);
  if (clean.empty()) return false;
  s.text.insert(s.cursor, clean);
  s.cursor += clean.size();
  changed(s);
  return true;
}

// Erases from the previous boundary up to the cursor: in "aé" with the cursor at 3, bytes 1 and 2
// go and the cursor lands on 1.
bool edit::backspace(TextEditingController::State& s) {
  if (s.cursor == 0) return false;
  const std::size_t start = utf8::previousBoundary(s.text, s.cursor);
  s.text.erase(start, s.cursor - start);
  s.cursor = start;
  changed(s);
  return true;
}

// The cursor keeps its offset, since the text behind it slides up to it.
bool edit::deleteForward(TextEditingController::State& s) {
  if (s.cursor >= s.text.size()) return false;
  s.text.erase(s.cursor, utf8::nextBoundary(s.text, s.cursor) - s.cursor);
  changed(s);
  return true;
}

bool edit::moveLeft(TextEditingController::State& s) {
  if (s.cursor == 0) return false;
  setCursorOf(s, utf8::previousBoundary(s.text, s.cursor));
  return true;
}

bool edit::moveRight(TextEditingController::State& s) {
  if (s.cursor >= s.text.size()) return false;
  setCursorOf(s, utf8::nextBoundary(s.text, s.cursor));
  return true;
}

bool edit::moveHome(TextEditingController::State& s) {
  if (s.cursor == 0) return false;
  setCursorOf(s, 0);
  return true;
}

bool edit::moveEnd(TextEditingController::State& s) {
  if (s.cursor == s.text.size()) return false;
  setCursorOf(s, s.text.size());
  return true;
}

// Tells the caller whether the field keeps the key or gives up the keyboard. The results of the
// edits are ignored, so Backspace at the start of the text still counts as taken.
edit::FieldKey edit::handleKey(TextEditingController::State& s, SDL_Keycode key, Uint16 mods) {
  // A gamepad types nothing: its `confirm` submits as Return does, any other button leaves the
  // field, so the pad's next button moves the focus.
  if (isPadButton(key)) {
    if (isAction(Action::confirm, key, mods) && s.onSubmitted) {
      auto fn = s.onSubmitted;  // the handler may rebuild the field
      fn(s.text);
      return FieldKey::taken;
    }
    return FieldKey::leave;
  }
  switch (key) {
    case SDLK_BACKSPACE:
      backspace(s);
      return FieldKey::taken;
    case SDLK_DELETE:
      deleteForward(s);
      return FieldKey::taken;
    case SDLK_LEFT:
      moveLeft(s);
      return FieldKey::taken;
    case SDLK_RIGHT:
      moveRight(s);
      return FieldKey::taken;
    case SDLK_HOME:
      moveHome(s);
      return FieldKey::taken;
    case SDLK_END:
      moveEnd(s);
      return FieldKey::taken;
    case SDLK_ESCAPE:
      return FieldKey::leave;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (s.onSubmitted) {
        // Attaching the field assigns onSubmitted anew; without the copy, a rebuild from inside
        // the handler could destroy the function while it runs.
        auto fn = s.onSubmitted;  // the handler may rebuild the field
        fn(s.text);
      }
      return FieldKey::taken;
    case SDLK_v:
      if ((mods & KMOD_CTRL) != 0) {
        // SDL hands over ownership of the string, so it is freed here, after insert has copied the
        // cleaned text.
        if (char* clip = SDL_GetClipboardText()) {
          insert(s, clip);
          SDL_free(clip);
        }
      }
      return FieldKey::taken;
    default:
      return FieldKey::taken;
  }
}

bool TextEditingController::insert(std::string_view utf8) {
  return edit::insert(*state_, utf8);
}
bool TextEditingController::backspace() {
  return edit::backspace(*state_);
}
bool TextEditingController::deleteForward() {
  return edit::deleteForward(*state_);
}
bool TextEditingController::moveLeft() {
  return edit::moveLeft(*state_);
}
bool TextEditingController::moveRight() {
  return edit::moveRight(*state_);
}
bool TextEditingController::moveHome() {
  return edit::moveHome(*state_);
}
bool TextEditingController::moveEnd() {
  return edit::moveEnd(*state_);
}

// ---- The field ----

namespace {
// Layout, tap placement and painting share these paddings and must agree on them.
constexpr float kFieldPaddingX = 12;
constexpr float kFieldPaddingY = 10;
}  // namespace

TextFieldWidget::TextFieldWidget(TextEditingController& controller, TextFieldOptions options)
    : state_(controller.state()), options_(std::move(options)) {}

const std::string* TextFieldWidget::textContent() const {
  return &state_->text;
}

// Runs for each new widget while the state lives on, so the callbacks of the former build are
// replaced; an unset onSubmitted clears the old one.
void TextFieldWidget::attach(BuildScope& scope) {
  state_->rebuild = scope.rebuildCallback();
  state_->onSubmitted = options_.onSubmitted;
  scope.showTextField(*this, state_);
}

// Stores the font family, scaled size and resources for later. A line height of 20 asks for a
// height of 40, before the constraints.
Size TextFieldWidget::performLayout(const Constraints& c) {
  const Theme& theme = currentTheme();
  family_ = options_.fontFamily.empty() ? theme.fontFamily : options_.fontFamily;
  fontSize_ = (options_.fontSize > 0 ? options_.fontSize : theme.fontSize) * theme.textScale;
  resources_ = &currentResources();
  const float lineHeight = resources_->lineHeight(family_, int(std::lround(fontSize_)));
  return c.constrain({options_.width, lineHeight + 2 * kFieldPaddingY});
}

void TextFieldWidget::claimGestures(GestureClaim& claim) const {
  if (claim.focusClaimed || claim.tapClaimed) return;
  claim.focusClaimed = true;
  claim.focus = state_;
  // The cursor goes to the character boundary nearest the tap.
  auto state = state_;
  // The closure takes copies and the shared state instead of the widget, so it does not depend on
  // the widget staying alive.
  const Rect r = rect();
  const std::string family = family_;
  const int px = int(std::lround(fontSize_));
  Resources* resources = resources_;
  claim.placeCursor = [state, r, family, px, resources](Point p) {
    if (!resources) return;
    Resources& res = *resources;
    const float x = p.x - r.x - kFieldPaddingX;
    std::size_t best = 0;
    float bestDistance = std::abs(x);
    // Tries every boundary, the end included, by measuring the whole prefix. With boundaries at 0,
    // 10 and 20 pixels and x at 14, the distances 14, 4 and 6 pick the second; a tie keeps the
    // earlier one.
    for (std::size_t i = 1; i <= state->text.size(); ++i) {
      if (i < state->text.size() && isContinuation(state->text[i])) continue;
      const float d =
          std::abs(res.measure(family, px, std::string_view(state->text).substr(0, i)) - x);
      if (d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
    state->cursor = best;
  };
}

void TextFieldWidget::paint(Canvas& canvas) const {
  const Rect& r = rect();
  const bool focused = state_->focused;
  const float border = focused ? options_.borderWidth * 2 : options_.borderWidth;
  if (options_.fill) canvas.fillRoundedRect(r, options_.radius, *options_.fill);
  canvas.strokeRoundedRect(r, options_.radius, border, options_.color);
  Resources& res = canvas.resources();
  const int px = int(std::lround(fontSize_));
  const float lineHeight = res.lineHeight(family_, px);
  const Rect inner{r.x + kFieldPaddingX, r.y + kFieldPaddingY, r.width - 2 * kFieldPaddingX,
                   lineHeight};
  // Scroll the text left so that the cursor stays visible in a narrow field.
  const float cursorX =
      res.measure(family_, px, std::string_view(state_->text).substr(0, state_->cursor));
  // The 2 is the cursor's width. With 276 pixels inside and the cursor at 300, the shift is 26, so
  // the cursor is drawn at 274 and ends at the inner edge. Shorter text is not shifted.
  const float shift = std::max(0.f, cursorX - inner.width + 2);
  canvas.pushClip({inner.x, r.y, inner.width + 2, r.height});
  if (state_->text.empty() && !options_.hint.empty()) {
    paintLines(canvas, {options_.hint}, family_, px, lineHeight, inner, TextAlign::left,
               options_.color.withAlpha(0.5f));
  } else {
    // The box starts further left by the shift and is wider by as much, so its right edge stays
    // put; the clip hides what sticks out on the left.
    paintLines(canvas, {state_->text}, family_, px, lineHeight,
               {inner.x - shift, inner.y, inner.width + shift, inner.height}, TextAlign::left,
               options_.color);
  }
  if (focused && canvas.cursorVisible) {
    canvas.fillRect({std::round(inner.x + cursorX - shift), inner.y, 2, lineHeight},
                    options_.color);
  }
  canvas.popClip();
}

WidgetPtr textField(TextEditingController& controller, TextFieldOptions options) {
  return std::make_unique<TextFieldWidget>(controller, std::move(options));
}

}  // namespace qm::ui

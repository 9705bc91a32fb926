#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/build_context.h"
#include "platform/ui/buttons.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

namespace qm::ui {

class Host;
class Screen;

// Whether a tap on the scrim around a dialog closes it.
enum class Dismissible { byTapOutside, notDismissible };

// Refers to an open dialog. Copyable; harmless to use after the dialog has closed.
class DialogHandle {
 public:
  DialogHandle() = default;
  // Closes the dialog if it is still open.
  void close() const;
  bool isOpen() const;
  std::uint64_t id() const { return id_; }

 private:
  friend class OverlayLayers;
  DialogHandle(Host* host, std::uint64_t id) : host_(host), id_(id) {}
  Host* host_ = nullptr;
  std::uint64_t id_ = 0;
};

// Builds a dialog's content on every frame; `context.closeDialog()` closes it.
using DialogBuilder = std::function<WidgetPtr(BuildContext& context)>;

// Opens a modal dialog above everything shown so far, centred over a scrim. The dialog's
// context reads what `context` reads. The dialog closes by itself when the screen that opened
// it goes away (its callbacks would point at nothing). Only the top dialog takes input.
DialogHandle showDialog(BuildContext& context, DialogBuilder builder,
                        Dismissible dismissible = Dismissible::byTapOutside);
// The same with a screen of its own as content (for dialogs with local state); the dialog owns it.
DialogHandle showDialog(BuildContext& context, std::unique_ptr<Screen> content,
                        Dismissible dismissible = Dismissible::byTapOutside);

struct DialogAction {
  std::string label{};
  VoidCallback onPressed{};
  std::string key{};  // the button's key, for tests; none when empty
};

struct AlertDialogOptions {
  std::string title{};
  TextFit titleFit = TextFit::none;  // ellipsis: a title of any length stays on one line
  std::string content{};
  std::vector<DialogAction> actions{};  // text buttons, right-aligned, left to right
  float maxWidth = 560;
};
// The usual dialog card: a title, a text and a row of text buttons.
WidgetPtr alertDialog(AlertDialogOptions options);

// A card like an alert dialog's, around any content.
WidgetPtr dialogCard(WidgetPtr child, float maxWidth = 560);

// Shows `text` in a bar at the bottom of the window for about four seconds (on the clock). A
// message shown while one is up takes its place; a message goes with the screen of `context` if
// that goes first, so none follows the player to the next page.
void showSnackBar(BuildContext& context, std::string text);

}  // namespace qm::ui

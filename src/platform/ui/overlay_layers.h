#pragma once

// Internal to the toolkit: the layers above the root screen. Dialogs stack in the order opened,
// each over a scrim that takes the taps that miss it; the snack bar sits above them. Only the top
// dialog takes input. The snack bar holds one message: a new one takes its place, and it goes
// with the screen it was shown on.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/event_loop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/widget.h"

namespace qm::ui {

class BuildOwner;
class Host;
class Screen;
struct Theme;

class OverlayLayers {
 public:
  OverlayLayers(Host& host, BuildOwner& builder);
  ~OverlayLayers();
  OverlayLayers(const OverlayLayers&) = delete;
  OverlayLayers& operator=(const OverlayLayers&) = delete;

  // Stacks a dialog above everything open so far; it sees what `opener` sees.
  DialogHandle open(const BuildContext& opener, DialogBuilder builder, Dismissible dismissible);
  DialogHandle open(const BuildContext& opener, std::unique_ptr<Screen> content,
                    Dismissible dismissible);
  // Marks the dialog closed; it is destroyed at the next build (the caller may be running inside
  // the dialog's own screen). Returns true when it was open.
  bool close(std::uint64_t id);
  bool isOpen(std::uint64_t id) const;
  std::size_t openCount() const;
  // Closes every dialog that `screen` opened, and takes down its message (it is going away).
  void closeOpenedBy(const Screen& screen);

  // Shows `text` in the snack bar in place of any message shown, for four seconds; it goes with
  // the screen of `shownOn` if that goes first.
  void showSnackBar(const BuildContext& shownOn, std::string text);
  const std::optional<std::string>& snackBar() const { return snack_; }

  // Build pass: destroys closed dialogs, then builds every open dialog and the snack bar.
  void build(const Theme& theme);
  // Laid-out layer roots in paint order (dialogs from the bottom, then the snack bar).
  void collectLayers(std::vector<Widget*>& out) const;
  // The top open dialog's layer and id, or nothing when no dialog is open.
  const Widget* topDialogLayer() const;
  std::uint64_t topDialogId() const;

  // Destroys every dialog, top first (the host is going away).
  void destroyAll();

 private:
  struct Dialog;
  DialogHandle push(const BuildContext& opener, std::unique_ptr<Dialog> d, Dismissible dismissible);
  void sweepClosed();
  void hideSnackBar();
  WidgetPtr dialogLayer(Dialog& d);

  Host& host_;
  BuildOwner& builder_;
  std::vector<std::unique_ptr<Dialog>> dialogs_;
  std::uint64_t nextDialogId_ = 1;

  std::optional<std::string> snack_;
  const Screen* snackOwner_ = nullptr;
  Timer snackTimer_;
  WidgetPtr snackTree_;
};

}  // namespace qm::ui

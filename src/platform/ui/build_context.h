#pragma once

#include <cassert>
#include <cstdint>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/event_loop.h"
#include "platform/ui/geometry.h"
#include "platform/ui/theme.h"

namespace qm::ui {

class Host;
class Screen;

// Whether the window is in front (focused and shown) or in the background (unfocused or
// minimised).
enum class AppFocus { foreground, background };

// Objects published to the tree by type (provider.h, Host::provide): pointers to long-lived
// objects such as the game's SaveRepo and GlobalBloc, innermost last.
struct ScopeEntry {
  std::type_index type;
  void* object;
};

// What a screen (or a dialog) knows about where it is shown. A screen keeps one for its whole
// life (Screen::context()); callbacks may use it at any time while the screen is mounted.
class BuildContext {
 public:
  BuildContext() = default;

  // The window size in logical pixels.
  Size windowSize() const;
  // Landscape when the window is wider than tall.
  bool isLandscape() const { return windowSize().width > windowSize().height; }
  const Theme& theme() const;
  // Whether the window is in front now (Screen::appFocusChanged tells when it changes).
  AppFocus appFocus() const;

  // Asks for a rebuild before the next frame (of the whole tree; cheap enough for our screens).
  void markNeedsBuild() const;

  // The object of type T published by the nearest enclosing provider, or registered on the host.
  // Asserts that there is one.
  template <class T>
  T& read() const {
    T* found = tryRead<T>();
    assert(found && "BuildContext::read: nothing of this type is provided above this screen");
    return *found;
  }
  // The same, or nullptr when nothing of that type is provided.
  template <class T>
  T* tryRead() const {
    return static_cast<T*>(lookup(std::type_index(typeid(T))));
  }

  // Closes the dialog this context belongs to. Asserts that it belongs to one.
  void closeDialog() const;
  // True when this context belongs to a dialog (rather than the root's screen tree).
  bool inDialog() const { return dialogId_ != 0; }

  Host& host() const {
    assert(host_ && "BuildContext used before its screen was mounted");
    return *host_;
  }
  EventLoop& loop() const;
  Clock& clock() const;

 private:
  friend class BuildOwner;
  friend class OverlayLayers;
  void* lookup(std::type_index type) const;

  Host* host_ = nullptr;
  Screen* screen_ = nullptr;
  std::uint64_t dialogId_ = 0;
  std::vector<ScopeEntry> scopes_;
};

}  // namespace qm::ui

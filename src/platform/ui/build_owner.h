#pragma once

// Internal to the toolkit: the part of the Host that builds. It mounts screens, builds their
// trees, numbers widget paths and runs the tickers of the screens it has mounted.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/ui/build_context.h"
#include "platform/ui/widget.h"

namespace qm::ui {

class Host;
class KeyboardFocus;
class Screen;

class BuildOwner {
 public:
  BuildOwner(Host& host, KeyboardFocus& keyboard) : host_(host), keyboard_(keyboard) {}
  BuildOwner(const BuildOwner&) = delete;
  BuildOwner& operator=(const BuildOwner&) = delete;

  Host& host() const { return host_; }
  KeyboardFocus& keyboard() const { return keyboard_; }

  // Starts a build pass: every screen may be built once until the next one.
  void beginBuild();
  // Mounts `screen` the first time (running initState), builds it with what `scopes` publish and
  // attaches its tree under `path`. `layer` is 0 for the root's tree, else the dialog's id.
  WidgetPtr buildScreen(Screen& screen, const std::vector<ScopeEntry>& scopes, std::uint64_t path,
                        std::uint64_t layer);
  // Attaches a tree that no screen built (a dialog's frame, a snack bar, a drag picture).
  void attachTree(Widget& tree, const std::vector<ScopeEntry>& scopes, std::uint64_t seed,
                  std::uint64_t layer);

  // Forgets a screen that is being destroyed.
  void screenGone(Screen& screen);
  bool isMounted(const Screen& screen) const;

  // True while an animation or ticker of a mounted screen wants frames.
  bool anyAnimating() const;
  // Gives every running ticker of every mounted screen this frame's time.
  void runTickers(Duration now);

  // A float kept by path id across rebuilds (scroll offsets remembered by position).
  float& memory(std::uint64_t path) { return memory_[path]; }
  // The screens mounted now, in the order they were first shown.
  const std::vector<Screen*>& mounted() const { return mounted_; }

 private:
  void mount(Screen& screen, const std::vector<ScopeEntry>& scopes, std::uint64_t layer);

  Host& host_;
  KeyboardFocus& keyboard_;
  std::vector<Screen*> mounted_;
  std::vector<const Screen*> builtThisPass_;
  std::map<std::uint64_t, float> memory_;
};

}  // namespace qm::ui

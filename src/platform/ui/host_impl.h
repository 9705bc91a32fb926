#pragma once

// Internal to the toolkit: the Host's parts, wired together. Only host.cpp and window_runner.cpp
// see it.

#include <SDL2/SDL_render.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/build_owner.h"
#include "platform/ui/frame_figure.h"
#include "platform/ui/host.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/ui/overlay_layers.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/resources.h"
#include "platform/ui/screen.h"

namespace qm::ui {

struct Host::Impl {
  Impl(Host& h, EventLoop& l);

  // The layer that takes input: the top dialog's, else the root's.
  const Widget* inputLayer() const;
  const Widget* inputLayerAfterBuild();
  // The keyboard's name of that layer: the top dialog's id, 0 for the root.
  std::uint64_t inputLayerId() const;
  WidgetPtr dragPicture(const DraggableOptions& source);

  void build();
  std::vector<Widget*> layerList() const;
  void layoutAll();
  void buildAndLayout();
  void ensureLaidOut();
  void paintLayers();
  void paintFocusRing(Canvas& canvas);

  Host& host;
  EventLoop& loop;
  Theme theme = darkBrownTheme();
  // Logical size, the window's pixel size, and the scale between them.
  Size window{800, 600};
  Size pixels{800, 600};
  UiScale uiScale;
  float factor = 1;
  void applyScale();
  Point toLogical(Point p) const { return {p.x / factor, p.y / factor}; }
  SDL_Renderer* renderer = nullptr;
  Resources resources;
  std::vector<ScopeEntry> hostScopes;
  AppFocus appFocus = AppFocus::foreground;

  // The parts, in the order they depend on each other.
  KeyboardFocus keyboard;
  BuildOwner builder;
  OverlayLayers overlays;
  PointerRouter router;

  std::unique_ptr<Screen> root;
  WidgetPtr rootTree;
  bool needsBuild = true;
  bool needsPaint = true;
  bool wasAnimating = false;
  bool quitRequested = false;
  std::optional<bool> fullscreenRequest;  // for the window runner to carry out
  FrameFigure frameFigure;
};

}  // namespace qm::ui

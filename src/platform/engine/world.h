#pragma once

#include "platform/engine/component.h"

namespace qm::engine {

// The root of world coordinates. It updates with the rest of the tree, but only the camera draws
// it, through the camera's view.
class World final : public Component {
 protected:
  void renderTree(RenderTarget& /*target*/) override {}

 private:
  friend class CameraComponent;
  void renderThroughCamera(RenderTarget& target) { Component::renderTree(target); }
};

}  // namespace qm::engine

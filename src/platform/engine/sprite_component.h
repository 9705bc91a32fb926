#pragma once

#include <optional>

#include "platform/engine/position_component.h"
#include "platform/engine/render_target.h"
#include "platform/engine/sprite_sheet.h"

namespace qm::engine {

// One picture frame stretched over the component's box.
class SpriteComponent : public PositionComponent {
 public:
  explicit SpriteComponent(std::optional<Sprite> sprite = std::nullopt,
                           const PositionOptions& options = {});

  // Nothing is drawn without a sprite.
  std::optional<Sprite> sprite;
  double opacity = 1;
  Blend blend = Blend::blended;

  void render(RenderTarget& target) override;
};

}  // namespace qm::engine

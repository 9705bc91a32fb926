#pragma once

#include <optional>

#include "platform/engine/hitbox.h"

namespace qm::engine {

struct CircleHitboxOptions {
  Vec2 center{};  // in the owner's coordinates
  // Absent: the circle inscribed in the owner's box, centred on it (and `center` is ignored).
  std::optional<double> radius{};
  HitboxKind kind = HitboxKind::active;
};

// A disc in its owner's coordinates.
class CircleHitbox final : public Hitbox {
 public:
  explicit CircleHitbox(const CircleHitboxOptions& options = {});

  bool fillsOwner() const { return fillsOwner_; }
  HitShape worldShape() const override;

 private:
  bool fillsOwner_;
};

}  // namespace qm::engine

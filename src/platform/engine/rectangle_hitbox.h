#pragma once

#include <optional>

#include "platform/engine/hitbox.h"

namespace qm::engine {

struct RectangleHitboxOptions {
  Vec2 position{};
  // Absent: the hitbox covers its owner's box exactly and follows its size.
  std::optional<Vec2> size{};
  Anchor anchor = Anchor::topLeft();
  double angle = 0;  // its own turn, on top of the owner's
  HitboxKind kind = HitboxKind::active;
};

// A rectangle in its owner's coordinates; it turns and mirrors with the owner.
class RectangleHitbox final : public Hitbox {
 public:
  explicit RectangleHitbox(const RectangleHitboxOptions& options = {});

  bool fillsOwner() const { return fillsOwner_; }
  HitShape worldShape() const override;

 private:
  bool fillsOwner_;
};

}  // namespace qm::engine

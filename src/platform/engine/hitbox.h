#pragma once

#include <cstddef>

#include "platform/engine/collision_shapes.h"
#include "platform/engine/position_component.h"

namespace qm::engine {

// Active hitboxes look for others; passive ones are only found. Two passive hitboxes are never
// tested against each other.
enum class HitboxKind { active, passive };

// What the owner of hitboxes (their parent) hears about contacts with other owners. One contact
// is one pair of owners, however many of their hitboxes overlap.
class CollisionCallbacks {
 public:
  virtual ~CollisionCallbacks() = default;
  // In the first collision pass in which the two overlap, before onCollision.
  virtual void onCollisionStart(PositionComponent& /*other*/) {}
  // In every collision pass (every frame of game time) while the two overlap.
  virtual void onCollision(PositionComponent& /*other*/) {}
  // In the first pass in which they no longer overlap, or when the other leaves the tree.
  virtual void onCollisionEnd(PositionComponent& /*other*/) {}
};

// A collision shape attached to its parent, the owner, whose transform it follows. It takes part
// in the game's collision passes while it is mounted.
class Hitbox : public PositionComponent {
 public:
  HitboxKind kind() const { return kind_; }
  void setKind(HitboxKind kind) { kind_ = kind; }

  // The component whose contacts this hitbox reports: its parent.
  PositionComponent& owner() const;
  // The shape in world coordinates, as it is now.
  virtual HitShape worldShape() const = 0;

 protected:
  Hitbox(HitboxKind kind, const PositionOptions& options);

 private:
  friend class CollisionDetection;
  void attachToGame(Game& game) override;
  void detachFromGame(Game& game) override;

  HitboxKind kind_;
  std::size_t slot_ = 0;  // place in the collision detection's list
};

}  // namespace qm::engine

#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"

namespace qm::engine {

// One particle as it starts out: it moves with constant acceleration from there.
struct Particle {
  Vec2 position{};
  Vec2 velocity{};      // pixels per second
  Vec2 acceleration{};  // pixels per second squared
  double radius = 1;
  Color color = colors::white;
};

struct ParticleBurstOptions {
  int count = 0;
  double lifespan = 0;  // seconds of game time
  // Makes particle `index` (0 to count − 1), in index order, when the burst is constructed.
  std::function<Particle(int index)> generate{};
  // Draws one particle as it is now; `progress` runs from 0 to 1 over the lifespan. When empty,
  // each particle is a filled circle of its radius and colour.
  std::function<void(RenderTarget&, const Particle& now, double progress)> draw{};
};

// A group of particles that move for `lifespan` seconds of game time and then remove the burst.
// It has no transform of its own: the particles live in the parent's coordinates.
class ParticleBurst final : public Component {
 public:
  explicit ParticleBurst(ParticleBurstOptions options);

  double elapsed() const { return elapsed_; }
  // Every particle as it is now.
  std::vector<Particle> particles() const;

  void update(double dt) override;
  void render(RenderTarget& target) override;

 private:
  Particle at(const Particle& start) const;

  ParticleBurstOptions options_;
  std::vector<Particle> start_;
  double elapsed_ = 0;
};

}  // namespace qm::engine

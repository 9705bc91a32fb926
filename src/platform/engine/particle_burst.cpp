/*
 * Moves and draws a group of particles from their starting states alone. The constructor generates
 * every start once; update() only advances one shared clock, and at() works out a particle's
 * present state from its start and that clock, for render() and particles() alike. When the clock
 * reaches the lifespan, the burst removes itself.
 */
#include "platform/engine/particle_burst.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/render_target.h"

namespace qm::engine {

ParticleBurst::ParticleBurst(ParticleBurstOptions options) : options_(std::move(options)) {
  // render() divides by the lifespan, so zero must not get through.
  assert(options_.count >= 0 && options_.lifespan > 0 && options_.generate &&
         "a particle burst needs a count, a positive lifespan and a generator");
  start_.reserve(static_cast<std::size_t>(options_.count));
  for (int i = 0; i < options_.count; ++i) start_.push_back(options_.generate(i));
}

Particle ParticleBurst::at(const Particle& start) const {
  // Exact motion under constant acceleration, so the path does not depend on the frame rate.
  const double t = elapsed_;
  Particle now = start;
  // Along one axis, velocity 10 and acceleration 4 at t = 2 give a shift of 20 + 8 = 28 and a
  // velocity of 18.
  now.position = start.position + start.velocity * t + start.acceleration * (t * t / 2);
  now.velocity = start.velocity + start.acceleration * t;
  return now;
}

std::vector<Particle> ParticleBurst::particles() const {
  std::vector<Particle> now;
  now.reserve(start_.size());
  for (const Particle& p : start_) now.push_back(at(p));
  return now;
}

void ParticleBurst::update(double dt) {
  // Capped at the lifespan so that a long last step cannot push `progress` past 1.
  elapsed_ = std::min(elapsed_ + dt, options_.lifespan);
  if (elapsed_ >= options_.lifespan) removeFromParent();
}

void ParticleBurst::render(RenderTarget& target) {
  const double progress = elapsed_ / options_.lifespan;
  const Color tint = effectiveTint();
  for (const Particle& start : start_) {
    const Particle now = at(start);
    if (options_.draw) {
      options_.draw(target, now, progress);
    } else {
      // The tint reaches only this default drawing; a custom `draw` gets the particle's own
      // colour.
      target.fillCircle(now.position, now.radius, now.color.modulated(tint));
    }
  }
}

}  // namespace qm::engine

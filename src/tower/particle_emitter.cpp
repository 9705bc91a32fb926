/*
 * Runs a particle burst in fixed time steps and gives the outline of a star. advance() turns
 * elapsed time into whole steps; each step may emit, then moves and ages the particles and removes
 * the old ones. The random generator comes from the caller, and the order of the draws is part of
 * the result: reordering them changes the burst a given seed produces.
 */
#include "tower/particle_emitter.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <random>

namespace qm::particles {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kMaxSpin = 0.15;  // radians per step either way
constexpr double kMinTumbleSpeed = 0.05;
constexpr double kMaxTumbleSpeed = 0.2;

double uniform(Random& random, double low, double high) {
  // An empty or reversed range gives `low` and draws no random number.
  if (high <= low) return low;
  return std::uniform_real_distribution<double>(low, high)(random);
}

}  // namespace

void ParticleEmitter::advance(double seconds, Random& random) {
  assert(seconds >= 0 && "ParticleEmitter::advance: time only moves forwards");
  assert(settings_.stepSeconds > 0 && "ParticleEmitter: a step must last some time");
  pending_ += seconds;
  int steps = 0;
  // At 1/60 s a step, 0.04 s runs two steps and carries about 0.0067 s. A gap of 0.5 s runs ten,
  // and the rest is cut to one step's length.
  while (pending_ >= settings_.stepSeconds && steps < kMaxSteps) {
    pending_ -= settings_.stepSeconds;
    step(random);
    ++steps;
  }
  // What could not be run is dropped rather than owed.
  if (steps == kMaxSteps) pending_ = std::min(pending_, settings_.stepSeconds);
}

void ParticleEmitter::step(Random& random) {
  if (running_ && uniform(random, 0, 1) < settings_.emissionFrequency) emit(random);
  const double keep = 1 - settings_.drag;
  for (Particle& p : particles_) {
    p.velocity.x *= keep;
    // Speed changes before position: with the defaults a downward speed of 10 becomes 10 * 0.95 +
    // 0.2 = 9.7, and the particle moves 9.7. A long fall settles towards gravity / drag, here 4.
    p.velocity.y = p.velocity.y * keep + settings_.gravity;
    p.position.x += p.velocity.x;
    p.position.y += p.velocity.y;
    p.angle += p.spin;
    p.tumble += p.tumbleSpeed;
    p.age += settings_.stepSeconds;
  }
  std::erase_if(particles_,
                [this](const Particle& p) { return p.age > settings_.lifetimeSeconds; });
}

void ParticleEmitter::emit(Random& random) {
  for (int i = 0; i < settings_.particlesPerEmission; ++i) {
    Particle p;
    const double direction = uniform(random, 0, kTurn);
    const double force = uniform(random, settings_.minBlastForce, settings_.maxBlastForce);
    p.velocity = {force * std::cos(direction), force * std::sin(direction)};
    p.size = {uniform(random, settings_.minimumSize.x, settings_.maximumSize.x),
              uniform(random, settings_.minimumSize.y, settings_.maximumSize.y)};
    // The max keeps the range valid when colourCount is 0; the index is then 0.
    p.colour =
        std::uniform_int_distribution<int>(0, std::max(0, settings_.colourCount - 1))(random);
    p.angle = uniform(random, 0, kTurn);
    p.spin = uniform(random, -kMaxSpin, kMaxSpin);
    p.tumble = uniform(random, 0, kTurn);
    p.tumbleSpeed = uniform(random, kMinTumbleSpeed, kMaxTumbleSpeed);
    particles_.push_back(p);
  }
}

std::vector<Vec2> drawStar(Vec2 size) {
  const double w = size.x;
  // Only size.x counts. A width of 20 gives centre and outer radius 10 and inner radius 4, each
  // inner corner 36 degrees past its outer one.
  const double centre = w / 2, outer = w / 2, inner = outer / 2.5;
  const double step = kTurn / 5, half = step / 2;
  std::vector<Vec2> corners;
  corners.reserve(10);
  // The outline starts at (w, w/2), which is also the first outer corner (angle 0): the two
  // coincide, so the closed outline has ten distinct corners.
  for (int k = 0; k < 5; ++k) {
    const double a = step * k;
    corners.push_back({centre + outer * std::cos(a), centre + outer * std::sin(a)});
    corners.push_back({centre + inner * std::cos(a + half), centre + inner * std::sin(a + half)});
  }
  return corners;
}

}  // namespace qm::particles

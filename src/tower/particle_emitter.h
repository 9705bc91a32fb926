#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/random.h"
#include "platform/engine/geometry.h"

namespace qm::particles {

// Points, velocities and sizes are engine::Vec2s in logical pixels, x to the right and y
// downwards.
using engine::Vec2;

// How an emitter throws its particles. Forces, gravity and drag are per step of `stepSeconds`, so
// a burst looks the same at any frame rate.
struct ParticleSettings {
  double stepSeconds = 1.0 / 60;
  double emissionFrequency = 0.15;  // chance, at each step while running, of one emission
  int particlesPerEmission = 10;
  double minBlastForce = 5;  // initial speed in pixels per step
  double maxBlastForce = 20;
  double gravity = 0.2;  // added to the downward speed at each step
  double drag = 0.05;    // share of the speed lost at each step
  Vec2 minimumSize{20, 10};
  Vec2 maximumSize{30, 15};
  int colourCount = 5;           // colours are picked by index, the painter owns the palette
  double lifetimeSeconds = 3.5;  // long enough to fall out of a window, short enough to stay few
};

// One particle, relative to its emitter.
struct Particle {
  Vec2 position{};
  Vec2 velocity{};
  Vec2 size{};
  int colour = 0;
  double angle = 0;   // turn in the plane, radians, clockwise on screen
  double spin = 0;    // added to the angle at each step
  double tumble = 0;  // phase of the flip about the particle's own vertical axis
  double tumbleSpeed = 0;
  double age = 0;  // seconds
};

// A burst of particles thrown in every direction from one point (the emitter's origin, 0,0),
// pulled down by gravity and slowed by drag. Emissions come at random steps while the emitter
// runs; particles already thrown live out their lifetime when it stops. Time moves only through
// advance(), in fixed steps, so a paused caller freezes the burst.
class ParticleEmitter {
 public:
  explicit ParticleEmitter(ParticleSettings settings = {}) : settings_(settings) {}

  // Starts emitting (from the next step); starting a running emitter changes nothing.
  void start() { running_ = true; }
  // Stops emitting; the particles in flight go on.
  void stop() { running_ = false; }
  bool running() const { return running_; }

  // Moves time on by `seconds`: as many whole steps as fit, the rest carried to the next call.
  // A long gap runs at most kMaxSteps steps, so a window that was hidden does not catch up.
  void advance(double seconds, Random& random);
  // One step: maybe an emission, then every particle moves and ages.
  void step(Random& random);

  const std::vector<Particle>& particles() const { return particles_; }
  const ParticleSettings& settings() const { return settings_; }

  static constexpr int kMaxSteps = 10;

 private:
  void emit(Random& random);

  ParticleSettings settings_;
  bool running_ = false;
  double pending_ = 0;
  std::vector<Particle> particles_;
};

// The outline of a five-pointed star in a square of side `width` (the particle's width): ten
// corners, outer and inner in turn, starting with the outer corner at (width, width / 2) and
// going clockwise on screen. The inner radius is the outer one divided by 2.5.
std::vector<Vec2> drawStar(Vec2 size);

}  // namespace qm::particles

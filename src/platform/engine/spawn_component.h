#pragma once

#include <functional>
#include <memory>

#include "platform/engine/timer_component.h"

namespace qm::engine {

struct SpawnOptions {
  double period = 0;  // seconds of game time
  // Makes the next component; nullptr makes nothing this time.
  std::function<std::unique_ptr<Component>()> factory{};
};

// A periodic spawner: every `period` seconds of game time, one full period after it starts, it
// calls the factory and adds the result to its own parent. Game time only: a paused game spawns
// nothing, and a resumed one goes on where it stopped.
class SpawnComponent : public Component {
 public:
  explicit SpawnComponent(SpawnOptions options);

  const GameTimer& timer() const { return timer_; }
  // Factory calls so far.
  int spawns() const { return spawns_; }

  void update(double dt) override;

 private:
  GameTimer timer_;
  std::function<std::unique_ptr<Component>()> factory_;
  int spawns_ = 0;
};

}  // namespace qm::engine

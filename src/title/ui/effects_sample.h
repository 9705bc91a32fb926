#pragma once

namespace qm {

// What the options page plays when the effects slider is let go, so the player hears the volume
// just chosen. The run publishes one to the screens (Host::provide), as it does the audio; without
// one the page is silent.
class EffectsSample {
 public:
  virtual ~EffectsSample() = default;
  // Plays one sound effect as the game plays its effects. The settings already hold the new
  // effects volume when it is called.
  virtual void play() = 0;
};

}  // namespace qm

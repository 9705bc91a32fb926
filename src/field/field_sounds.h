#pragma once

#include <string>

namespace qm::field {

// Where the field's hazards play their one-shot sounds. The field screen implements it on the
// audio service's cache of sound effects; it must outlive the field world.
class FieldSounds {
 public:
  virtual ~FieldSounds() = default;
  // Plays the effect `name` (a file of the audio folder, like "zombie.mp3") once at `volume`
  // (0 to 1), to its end.
  virtual void play(const std::string& name, double volume) = 0;
};

// Sounds that play nothing: the field world's default, for worlds run without a screen.
class SilentSounds final : public FieldSounds {
 public:
  void play(const std::string& /*name*/, double /*volume*/) override {}
};

// The one shared silent instance.
inline FieldSounds& silentSounds() {
  static SilentSounds silent;
  return silent;
}

}  // namespace qm::field

#pragma once

#include <string>

namespace qm::field {

// The field's background music: "traversing.mp3", looping at volume 0.3 from the moment the field
// has loaded until the field world goes away.
inline constexpr const char* kFieldMusicFile = "traversing.mp3";
inline constexpr double kFieldMusicVolume = 0.3;

// Where the field world plays its music. The field screen implements it on the audio service's
// background channel, which pauses while the window is in the background; it must outlive the
// field world.
class FieldMusic {
 public:
  virtual ~FieldMusic() = default;
  // Loops `file` (a name in the audio folder) at `volume` (0 to 1).
  virtual void start(const std::string& file, double volume) = 0;
  // Stops the music.
  virtual void stop() = 0;
};

}  // namespace qm::field

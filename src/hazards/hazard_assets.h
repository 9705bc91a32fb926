#pragma once

namespace qm::hazards {

// The hazards' pictures (images folder) and sounds (audio folder), with the volumes they play at.
inline constexpr const char* kZombiePicture = "zombie.png";        // 32 × 32 frames, facing right
inline constexpr const char* kMosquitoPicture = "mosquito.png";    // 64 × 64 frames, head up
inline constexpr const char* kExplosionPicture = "explosion.png";  // 64 × 64 frames
inline constexpr const char* kGhostPicture = "ghost.png";          // one picture, facing left

inline constexpr const char* kBiteSound = "zombie.mp3";
inline constexpr double kBiteVolume = 0.1;
inline constexpr const char* kBuzzSound = "mosquito.mp3";
inline constexpr double kBuzzVolume = 0.2;
inline constexpr const char* kBlastSound = "explosion.mp3";
inline constexpr double kBlastVolume = 0.05;

}  // namespace qm::hazards

#pragma once

namespace qm::field {

// The names of the overlays the field screen draws over the field world. The field's components
// show some of them through the engine's showOverlay; the screen builds the widget for each.
namespace overlays {

inline constexpr const char* kHealthBar = "HealthBar";
inline constexpr const char* kTutorial = "Tutorial";
// The leave question; the portal shows it while the player touches it.
inline constexpr const char* kLeave = "Leave";
inline constexpr const char* kBag = "Bag";
// The notices of a refused pickup: the bag would be too heavy, or it is full. GameBloc's
// shouldPick answers with these two names.
inline constexpr const char* kOverload = "Overload";
inline constexpr const char* kOveritem = "Overitem";
inline constexpr const char* kSummary = "Summary";
// The dead screen; DeadListener shows it when health falls below 0.
inline constexpr const char* kDead = "Dead";
// The pause panel: Escape or the gamepad's Start, or the window going to the background, shows it
// when no other dialog covers the field.
inline constexpr const char* kPause = "Pause";

}  // namespace overlays

}  // namespace qm::field
